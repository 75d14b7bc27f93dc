// The thumbnail grid: cells of a picture and its name that fill the view's width and reflow
// with it, zoomed from 96 to 512 points (Ctrl+plus, Ctrl+minus, Ctrl+wheel), drawn in the
// screen's dots, with the selection, keys and rubber band of a file manager's icon view.
// Thumbnails come from a ThumbnailLoader; a cell shows a placeholder until its thumbnail is
// made, and why when its file cannot be read.
#pragma once

#include <QListView>

#include "browse/grid_layout.h"

namespace fotivo {

class GridModel;
class ThumbnailLoader;

class PictureGrid : public QListView {
  Q_OBJECT

 public:
  PictureGrid(GridModel& model, ThumbnailLoader& loader, QWidget* parent = nullptr);

  GridModel& gridModel() const { return model_; }
  ThumbnailLoader& loader() const { return loader_; }
  int zoom() const { return layout_.zoom(); }
  void setZoom(int zoom);
  // One step of the zoom's steps: up for a positive direction, down for a negative one.
  void stepZoom(int direction);
  // Cells in a row as the view's width holds them now.
  int columns() const;
  // The thumbnail's edge in the screen's dots.
  int thumbnailDots() const;

 signals:
  void zoomChanged(int zoom);
  // Enter, Return or a double click on the cell at row.
  void opened(int row);
  // Delete with a cell current.
  void deleteAsked();
  // The right button over the view, at a global position, after the cell under it is current.
  void menuAsked(const QPoint& globalPos);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void relayout();
  int rowWidth() const;
  void keepVisibleRows();

  GridModel& model_;
  ThumbnailLoader& loader_;
  GridLayout layout_;
};

}  // namespace fotivo
