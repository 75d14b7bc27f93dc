// The album's pictures one at a time, alone on a black screen: stepped in album order, zoomed,
// panned and shown as a slideshow by keys and mouse. The next picture is read while the shown
// one is on the screen. What it shows is a PictureShow; the window only draws it. A video plays
// over the whole screen, and a live picture's motion when Space is pressed (which otherwise
// starts and stops the slideshow); the arrow keys step on as ever.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <future>
#include <optional>
#include <vector>

#include "app/screen_picture.h"
#include "media/picture_show.h"

namespace fotivo {

class ClipPlayer;
class Main;

class FullScreen : public QWidget {
  Q_OBJECT

 public:
  struct Picture {
    QString path, name, comment;
  };
  // Shows pictures[shown] (pictures holds one or more) once the window is shown.
  FullScreen(std::vector<Picture> pictures, int shown, QWidget* parent);
  ~FullScreen() override;

  const PictureShow& plan() const { return plan_; }
  // The picture as read for the screen, and why it could not be read.
  const ScreenPicture& picture() const { return picture_; }
  // The player of the clip shown; null until a clip was.
  ClipPlayer* player() const { return player_; }
  // The picture's name and comment show at the bottom when it changes, until this timer runs out.
  bool captionShown() const { return captionShown_; }
  QTimer& captionTimer() { return captionTimer_; }
  // The picture that the next step most likely shows has been read ahead.
  bool aheadRead() const;
  // Steps the slideshow on; its timer calls it every five seconds while it runs.
  QTimer& slideTimer() { return slideTimer_; }

  // Called as the view closes, with the last picture shown (counted from 0).
  std::function<void(int shown)> onLeave;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Shows the plan's picture: the one read ahead when it is that one, else read now.
  void showPicture();
  // Plays the clip of a video at path, or readies a live picture's motion for Space.
  void showMotion(const QString& path);
  // Starts reading the picture the next step most likely shows.
  void readAhead();
  // The picture read at its whole size, for a zoom beyond what the screen's reading holds.
  const QImage& sharpest();
  QSize screenDots() const;
  PictureShow::Point pointerOr(const QPointF& centre) const;
  // What a step shows: the picture, and its name and comment on a dark band for the bottom of
  // a screen width wide; made on any thread from copies.
  struct Shown {
    ScreenPicture picture;
    QImage caption;
  };
  static Shown read(const Picture& picture, QSize bound, const QFont& font, int width, double ratio);

  std::vector<Picture> pictures_;
  PictureShow plan_;
  ScreenPicture picture_;
  QImage caption_;
  QImage whole_;  // read when first zoomed beyond picture_.image
  struct Ahead {
    int picture;
    QSize bound;
    std::future<Shown> shown;
  };
  std::optional<Ahead> ahead_;
  bool readAheadDue_ = false;
  QTimer slideTimer_, captionTimer_, pointerTimer_;
  bool captionShown_ = false;
  int wheel_ = 0;  // wheel turns not yet a step, in eighths of a degree
  std::optional<QPointF> dragFrom_;
  ClipPlayer* player_ = nullptr;
  bool live_ = false;  // the shown picture is a still whose motion plays on Space
};

// The open album's pictures in full screen over window, starting at the selected one. Leaving
// selects the last picture shown in the picture list and calls shownLast with its number.
void showfullscreen(Main& main, QWidget& window, std::function<void(int picture)> shownLast = {});

}  // namespace fotivo
