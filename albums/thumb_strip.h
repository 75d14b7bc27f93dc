// The thumbnail strip: paging, and the selection that follows between list and strip.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QTimer>
#include <string>
#include <vector>

#include "albums/strip_paging.h"
#include "app/main_window.h"
#include "library/file_look.h"

namespace fotivo {

class ThumbStripControl : public QObject, public ThumbStrip {
  Q_OBJECT

 public:
  // Installs itself into main as its strip and connects the controls.
  explicit ThumbStripControl(Main& main);

  void showthumb() override;
  void clearthumb() override;
  void updatePaging() override;

  void viewthumb();
  void morethumb();
  void prevthumb();
  void picsSelected();  // the list's selection, by the user or by program
  void gridClicked(int column);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The strip holds as many picture columns as fit its width; a page shown is shown anew.
  void fitColumns();
  void selectCaption(int column);
  // The thumbnails of the next page, read while the window waits for the user.
  void readAhead();
  // The thumbnail of file as its cell shows it: the one read ahead while the file is as it was
  // then, else the file read now.
  QPixmap thumbnailOf(const std::string& file);

  Main& main_;
  // The strip's grid, kept apart from main_: its events still arrive while the main window is
  // being taken apart, when main_ can no longer be asked for it.
  QTableWidget* const grid_;
  StripPaging paging_;
  bool paged_ = false;  // the strip shows a page of the open album, not an empty strip
  struct ReadAhead {
    std::string file;
    FileLook look;  // of the file before it was read
    QSize cell;     // the picture was fitted into
    QPixmap picture;
  };
  std::vector<ReadAhead> ahead_;
  QTimer readAheadTimer_;  // starts the read-ahead once the window is idle
};

}  // namespace fotivo
