/*
 * A window that shows a list of pictures full screen. plan_ keeps which picture is shown, its
 * zoom, pan and slideshow state; showPicture reads the shown picture (or takes one read ahead) and
 * resets the view. paintEvent draws the picture, then queues readAhead, which reads the next
 * picture on the thread pool into ahead_. A ClipPlayer, made with the first clip, plays videos and
 * live motion over the picture. Three timers run the slideshow, hide the resting pointer and hide
 * the caption. On close, onLeave is told which picture was last shown.
 */
#include "media/full_screen.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QThreadPool>
#include <QWheelEvent>
#include <chrono>
#include <memory>
#include <utility>

#include "app/busy_pointer.h"
#include "app/main_window.h"
#include "app/qt_pictures.h"
#include "library/paths.h"
#include "media/clip_motion.h"
#include "media/clip_player.h"
#include "media/selected_picture.h"

namespace fotivo {

namespace {

// The caption shows for three seconds after each picture; the pointer hides after a second and a
// half at rest.
constexpr int captionMilliseconds = 3000, pointerMilliseconds = 1500;

PictureShow::Size sizeOf(QSize size) { return {double(size.width()), double(size.height())}; }

}  // namespace

FullScreen::FullScreen(std::vector<Picture> pictures, int shown, QWidget* parent)
    : QWidget(parent, Qt::Window),
      pictures_(std::move(pictures)),
      plan_(int(pictures_.size()), shown, {}) {
  setObjectName("fullscreen");
  // The window deletes itself when closed, so showfullscreen keeps no pointer to it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  setAccessibleName(tr("Full screen picture"));
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  // paintEvent covers every dot itself, with black or the picture, so Qt need not clear the window
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  slideTimer_.setInterval(PictureShow::slideMilliseconds);
  // Each tick steps the slideshow and reads the new picture.
  connect(&slideTimer_, &QTimer::timeout, this, [this] {
    plan_.slide();
    showPicture();
  });
  // The pointer shows while the mouse moves and hides when it rests, leaving the picture alone.
  setMouseTracking(true);
  pointerTimer_.setSingleShot(true);
  pointerTimer_.setInterval(pointerMilliseconds);
  connect(&pointerTimer_, &QTimer::timeout, this, [this] {
    // Not during a drag, where the closed hand stays.
    if (!dragFrom_) setCursor(Qt::BlankCursor);
  });
  // Started at once, so the pointer hides even if the mouse never moves.
  pointerTimer_.start();
  captionTimer_.setSingleShot(true);
  captionTimer_.setInterval(captionMilliseconds);
  connect(&captionTimer_, &QTimer::timeout, this, [this] {
    captionShown_ = false;
    update();
  });
}

FullScreen::~FullScreen() = default;

// The window's size in the screen's physical dots; pictures are read and placed in these.
QSize FullScreen::screenDots() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void FullScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first showing reads; a picture already read, or one that failed with a problem, is
  // not read again.
  if (picture_.image.isNull() && picture_.problem.isEmpty()) showPicture();
}

void FullScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The clip player always covers the whole window.
  if (player_ != nullptr) player_->setGeometry(rect());
  plan_.setScreen(sizeOf(screenDots()));
  // The screen's reading is made for the size the window now has.
  if (isVisible() && !picture_.image.isNull() && !picture_.image.size().isEmpty() &&
      picture_.image.size() != fitted(picture_.whole, screenDots(), pictures::Upscale::no))
    showPicture();
}

void FullScreen::showPicture() {
  const int shown = plan_.shown();
  const QSize bound = screenDots();
  Shown now;
  // The picture read ahead is used only when it is the same picture read for the same screen size;
  // get() waits if that reading is still running.
  if (ahead_ && ahead_->picture == shown && ahead_->bound == bound) {
    now = ahead_->shown.get();
  } else {
    BusyPointer busy;
    now = read(pictures_[std::size_t(shown)], bound, font(), width(), devicePixelRatioF());
  }
  picture_ = std::move(now.picture);
  caption_ = std::move(now.caption);
  // Any other reading ahead is dropped, and the full-size image belonged to the picture before.
  ahead_.reset();
  whole_ = QImage();
  plan_.setScreen(sizeOf(bound));
  plan_.setPicture(sizeOf(picture_.whole));
  captionShown_ = true;
  captionTimer_.start();
  // Restarting gives a picture reached by key during a slideshow its full time.
  if (slideTimer_.isActive()) slideTimer_.start();
  showMotion(pictures_[std::size_t(shown)].path);
  // The next paint starts reading ahead, once this picture is on the screen.
  readAheadDue_ = true;
  update();
}

void FullScreen::showMotion(const QString& path) {
  const std::optional<ClipMotion> motion = clipmotion(path);
  // A live picture's motion waits hidden behind the still until Space plays it.
  live_ = motion && motion->live;
  // The player, and the media framework behind it, start with the first clip.
  if (motion && player_ == nullptr) {
    player_ = new ClipPlayer(this);
    player_->setGeometry(rect());
    connect(player_, &ClipPlayer::ended, this, [this] {
      // At the end of live motion the still shows again.
      if (live_) player_->hide();
    });
  }
  if (player_ == nullptr) return;
  // A picture without motion stops and clears the previous clip.
  player_->setClip(motion ? motion->file : QString());
  player_->setVisible(motion && !live_);
  if (motion && !live_) player_->play();
}

// On a thread of the program's pool; a reading the view no longer waits for ends on its own.
void FullScreen::readAhead() {
  // With fewer than two pictures there is nothing else to read.
  if (pictures_.size() < 2) return;
  const int next = plan_.ahead();
  const QSize bound = screenDots();
  // The task owns copies of all it needs, so it does not touch the widget. The shared pointer lets
  // the move-only packaged_task go into the pool's copyable job.
  auto reading = std::make_shared<std::packaged_task<Shown()>>(
      [picture = pictures_[std::size_t(next)], bound, font = font(), width = width(), ratio = devicePixelRatioF()] {
        return read(picture, bound, font, width, ratio);
      });
  ahead_.emplace(Ahead{next, bound, reading->get_future()});
  QThreadPool::globalInstance()->start([reading] { (*reading)(); });
}

// Polls without waiting.
bool FullScreen::aheadRead() const {
  return ahead_ && ahead_->shown.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const QImage& FullScreen::sharpest() {
  // The full-size picture is read only when the screen reading is smaller, and it is kept until
  // showPicture clears it. A failed read falls back to the screen reading.
  if (whole_.isNull() && picture_.image.size() != picture_.whole) {
    BusyPointer busy;
    whole_ = readscreenpicture(pictures_[std::size_t(plan_.shown())].path, picture_.whole).image;
  }
  return whole_.isNull() ? picture_.image : whole_;
}

void FullScreen::closeEvent(QCloseEvent* event) {
  slideTimer_.stop();
  // Clears the clip so no sound plays on after the window closes.
  if (player_ != nullptr) player_->setClip({});
  if (onLeave) onLeave(plan_.shown());
  QWidget::closeEvent(event);
}

PictureShow::Point FullScreen::pointerOr(const QPointF& centre) const {
  const QPoint pointer = mapFromGlobal(QCursor::pos());
  // Zoom keeps the point under the pointer in place, or the centre when the pointer is outside the
  // window.
  const QPointF at = rect().contains(pointer) ? QPointF(pointer) : centre;
  return {at.x() * devicePixelRatioF(), at.y() * devicePixelRatioF()};
}

void FullScreen::keyPressEvent(QKeyEvent* event) {
  const QPointF centre = QRectF(rect()).center();
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_PageDown: plan_.next(); return showPicture();
    case Qt::Key_Left:
    case Qt::Key_PageUp: plan_.previous(); return showPicture();
    case Qt::Key_Home: plan_.first(); return showPicture();
    case Qt::Key_End: plan_.last(); return showPicture();
    case Qt::Key_Plus:
    case Qt::Key_Equal: plan_.zoomIn(pointerOr(centre)); return update();
    case Qt::Key_Minus: plan_.zoomOut(pointerOr(centre)); return update();
    case Qt::Key_0: plan_.fit(); return update();
    case Qt::Key_Space:
      // A loaded clip takes Space over the slideshow; the player is shown first, since live motion
      // waits hidden.
      if (player_ != nullptr && !player_->player()->source().isEmpty()) {
        player_->show();
        return player_->toggle();
      }
      plan_.toggleSlideshow();
      if (plan_.slideshow()) slideTimer_.start();
      else slideTimer_.stop();
      return;
    case Qt::Key_Escape:
    case Qt::Key_F11: close(); return;
    default: QWidget::keyPressEvent(event);
  }
}

// Each notch of the wheel (or its worth of a fine wheel's turns) steps one picture: towards
// the user the next, away the previous.
void FullScreen::wheelEvent(QWheelEvent* event) {
  // A fine wheel sending -40 three times reaches -120 and steps once to the next picture, leaving
  // 0.
  wheel_ += event->angleDelta().y();
  while (wheel_ <= -120 || wheel_ >= 120) {
    if (wheel_ < 0) plan_.next();
    else plan_.previous();
    wheel_ += wheel_ < 0 ? 120 : -120;
    showPicture();
  }
}

void FullScreen::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void FullScreen::mouseMoveEvent(QMouseEvent* event) {
  pointerTimer_.start();
  if (!dragFrom_) {
    unsetCursor();
    return QWidget::mouseMoveEvent(event);
  }
  // The drag is measured in screen dots, as plan_ places the picture.
  const QPointF moved = (event->position() - *dragFrom_) * devicePixelRatioF();
  dragFrom_ = event->position();
  plan_.pan(moved.x(), moved.y());
  update();
}

void FullScreen::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragFrom_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  dragFrom_.reset();
  unsetCursor();
}

void FullScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Picture& shown = pictures_[std::size_t(plan_.shown())];
  const double ratio = devicePixelRatioF();
  // A picture that could not be read leaves its name, path and problem on black.
  if (picture_.image.isNull()) {
    painter.fillRect(rect(), Qt::black);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     shown.name + "\n" + shown.path + "\n\n" + picture_.problem);
  } else {
    const PictureShow::Rect at = plan_.placement();
    const QRectF place(at.left, at.top, at.width, at.height);
    // Zoomed beyond the screen reading by more than half a dot, the full-size picture is drawn
    // instead.
    const QImage& image = place.width() > picture_.image.width() + 0.5 ? sharpest() : picture_.image;
    // Only the part on the screen is drawn, in the screen's own dots.
    const QRectF visible = place.intersected(QRectF(QPointF(0, 0), QSizeF(screenDots())));
    // Image dots per screen dot. For an image 2000 wide placed 4000 wide at left -1000, this is
    // 0.5, and the source starts at (0 + 1000) * 0.5 = 500.
    const double dots = image.width() / place.width();
    const QRectF source((visible.left() - place.left()) * dots, (visible.top() - place.top()) * dots,
                        visible.width() * dots, visible.height() * dots);
    const QRectF target(visible.topLeft() / ratio, visible.size() / ratio);
    // Black around the picture; under it only where it lets the background through.
    QRegion black(rect());
    // The hole is one dot smaller on each side, so black lies under the picture's rounded edges,
    // which the picture then covers.
    if (!image.hasAlphaChannel()) black -= target.toAlignedRect().adjusted(1, 1, -1, -1);
    for (const QRect& part : black) painter.fillRect(part, Qt::black);
    // Smoothing only when the picture is scaled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, source.size() != visible.size());
    painter.drawImage(target, image, source);
  }
  if (captionShown()) painter.drawImage(QPointF(0, height() - caption_.deviceIndependentSize().height()), caption_);
  // Started once the picture has reached the screen.
  if (readAheadDue_) {
    readAheadDue_ = false;
    // Queued, so reading ahead starts after this paint has finished.
    QMetaObject::invokeMethod(this, &FullScreen::readAhead, Qt::QueuedConnection);
  }
}

// Takes everything as arguments and uses no member, so it can run on a pool thread. The caption is
// the window's width and two lines tall, in a translucent black.
FullScreen::Shown FullScreen::read(const Picture& picture, QSize bound, const QFont& font, int width, double ratio) {
  // A comment that is only blanks adds nothing to the name.
  const QString text = picture.comment.trimmed().isEmpty() ? picture.name : picture.name + "  \u2014  " + picture.comment;
  QImage caption((QSizeF(width, QFontMetrics(font).height() * 2) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  caption.setDevicePixelRatio(ratio);
  caption.fill(QColor(0, 0, 0, 160));
  QPainter painter(&caption);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(QPointF(0, 0), caption.deviceIndependentSize()), Qt::AlignCenter, text);
  painter.end();
  return {readscreenpicture(picture.path, bound), std::move(caption)};
}

void showfullscreen(Main& main, QWidget& window, std::function<void(int picture)> shownLast) {
  // Does nothing when no picture is selected.
  if (!selectedpicture(main)) return;
  const Model& model = main.state().model;
  std::vector<FullScreen::Picture> pictures;
  // piclist counts from 1, so list index i holds picture i + 1.
  for (int p = 1; p <= model.piccount; ++p) {
    const picentry& entry = model.piclist[p];
    pictures.push_back({QString::fromStdString(companionpath(entry.imagefile)), QString::fromStdString(entry.name),
                        QString::fromStdString(entry.comment)});
  }
  auto* view = new FullScreen(std::move(pictures), main.pics()->currentRow(), &window);
  // The row is 0-based; shownLast gets the 1-based picture number, so row 2 reports 3.
  view->onLeave = [&main, shownLast = std::move(shownLast)](int shown) {
    main.pics()->setCurrentRow(shown);
    if (shownLast) shownLast(shown + 1);
  };
  // On the screen the user looks at; its whole size is taken at once, also where no window
  // manager applies the full-screen state.
  view->setGeometry(window.screen()->geometry());
  view->showFullScreen();
}

}  // namespace fotivo
