// The thumbnail grid in the main window: in place of the picture list while "Thumbnail Grid"
// is checked (remembered in the user's settings), showing the open album or, with "All
// Pictures", every picture of the active library. The grid's current cell is the selected
// picture of the list, so every picture command acts on it; a cell of another album opens
// that album first.
#pragma once

#include <QObject>
#include <QTimer>

#include "browse/grid_model.h"
#include "browse/thumbnail_loader.h"

class QDropEvent;
class QSlider;
class QWidget;

namespace fotivo {

class Main;
class PictureGrid;

class GridPane : public QObject {
  Q_OBJECT

 public:
  // The grid keeps its thumbnails in cache.
  GridPane(Main& main, ThumbnailCache cache);
  ~GridPane() override;

  PictureGrid* grid() const { return grid_; }
  QSlider* zoomSlider() const { return slider_; }
  bool shown() const;
  bool allPictures() const { return allPictures_; }
  // Shows the grid in place of the list, or the list again.
  void showGrid(bool shown);
  // Shows every picture of the active library, or the open album's.
  void showAllPictures(bool all);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  void fill();
  void gridCurrentChanged(int row);
  void listCurrentChanged(int row);
  bool selectInList(int row);
  void dropOnTree(QDropEvent* event);

  Main& main_;
  GridModel model_;
  ThumbnailLoader loader_;
  QWidget* pane_ = nullptr;
  PictureGrid* grid_ = nullptr;
  QSlider* slider_ = nullptr;
  QTimer refill_;
  bool allPictures_ = false;
  bool syncing_ = false;
};

// The user's settings file of the grid: whether it is shown ("browse/grid"), its zoom
// ("browse/zoom").
QString gridsettingsfile();

// Adds the grid to the main window and its items to the menus.
void installBrowse(Main& main);

}  // namespace fotivo
