#include "media/full_screen.h"

#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <utility>

#include "app/busy_pointer.h"
#include "app/main_window.h"
#include "library/paths.h"
#include "media/selected_picture.h"

namespace fotivo {

namespace {

constexpr int captionMilliseconds = 3000;

PictureShow::Size sizeOf(QSize size) { return {double(size.width()), double(size.height())}; }

}  // namespace

FullScreen::FullScreen(std::vector<Picture> pictures, int shown, QWidget* parent)
    : QWidget(parent, Qt::Window),
      pictures_(std::move(pictures)),
      plan_(int(pictures_.size()), shown, {}) {
  setObjectName("fullscreen");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  setAccessibleName(tr("Full screen picture"));
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  slideTimer_.setInterval(PictureShow::slideMilliseconds);
  connect(&slideTimer_, &QTimer::timeout, this, [this] {
    plan_.slide();
    showPicture();
  });
  captionTimer_.setSingleShot(true);
  captionTimer_.setInterval(captionMilliseconds);
  connect(&captionTimer_, &QTimer::timeout, this, [this] {
    captionShown_ = false;
    update();
  });
}

// A reading under way is waited for: it holds nothing of the window's.
FullScreen::~FullScreen() = default;

QSize FullScreen::screenDots() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void FullScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (picture_.image.isNull() && picture_.problem.isEmpty()) showPicture();
}

void FullScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  plan_.setScreen(sizeOf(screenDots()));
  // The screen's reading is made for the size the window now has.
  if (isVisible() && !picture_.image.isNull() && !picture_.image.size().isEmpty() &&
      picture_.image.size() != picture_.whole.scaled(screenDots(), Qt::KeepAspectRatio).boundedTo(picture_.whole))
    showPicture();
}

void FullScreen::showPicture() {
  const int shown = plan_.shown();
  const QSize bound = screenDots();
  if (ahead_ && ahead_->shown == shown && ahead_->bound == bound) {
    picture_ = ahead_->picture.get();
  } else {
    BusyPointer busy;
    picture_ = readscreenpicture(pictures_[std::size_t(shown)].path, bound);
  }
  ahead_.reset();
  whole_ = QImage();
  plan_.setScreen(sizeOf(bound));
  plan_.setPicture(sizeOf(picture_.whole));
  captionShown_ = true;
  captionTimer_.start();
  if (slideTimer_.isActive()) slideTimer_.start();
  update();
  readAhead();
}

void FullScreen::readAhead() {
  if (pictures_.size() < 2) return;
  const int next = plan_.ahead();
  const QSize bound = screenDots();
  ahead_.emplace(Ahead{next, bound, std::async(std::launch::async, readscreenpicture,
                                                pictures_[std::size_t(next)].path, bound)});
}

const QImage& FullScreen::sharpest() {
  if (whole_.isNull() && picture_.image.size() != picture_.whole) {
    BusyPointer busy;
    whole_ = readscreenpicture(pictures_[std::size_t(plan_.shown())].path, picture_.whole).image;
  }
  return whole_.isNull() ? picture_.image : whole_;
}

void FullScreen::closeEvent(QCloseEvent* event) {
  slideTimer_.stop();
  if (onLeave) onLeave(plan_.shown());
  QWidget::closeEvent(event);
}

PictureShow::Point FullScreen::pointerOr(const QPointF& centre) const {
  const QPoint pointer = mapFromGlobal(QCursor::pos());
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
  if (!dragFrom_) return QWidget::mouseMoveEvent(event);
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
  painter.fillRect(rect(), Qt::black);
  const Picture& shown = pictures_[std::size_t(plan_.shown())];
  const double ratio = devicePixelRatioF();
  if (picture_.image.isNull()) {
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     shown.name + "\n" + shown.path + "\n\n" + picture_.problem);
  } else {
    const PictureShow::Rect at = plan_.placement();
    const QRectF place(at.left, at.top, at.width, at.height);
    const QImage& image = place.width() > picture_.image.width() + 0.5 ? sharpest() : picture_.image;
    // Only the part on the screen is drawn, in the screen's own dots.
    const QRectF visible = place.intersected(QRectF(QPointF(0, 0), QSizeF(screenDots())));
    const double dots = image.width() / place.width();
    const QRectF source((visible.left() - place.left()) * dots, (visible.top() - place.top()) * dots,
                        visible.width() * dots, visible.height() * dots);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, source.size() != visible.size());
    painter.drawImage(QRectF(visible.topLeft() / ratio, visible.size() / ratio), image, source);
  }
  if (captionShown()) drawCaption(painter);
}

// The picture's name and comment on a dark band at the bottom.
void FullScreen::drawCaption(QPainter& painter) {
  const Picture& shown = pictures_[std::size_t(plan_.shown())];
  const QString text = shown.comment.trimmed().isEmpty() ? shown.name : shown.name + "  \u2014  " + shown.comment;
  const int high = fontMetrics().height() * 2;
  const QRect band(0, height() - high, width(), high);
  painter.fillRect(band, QColor(0, 0, 0, 160));
  painter.setPen(Qt::white);
  painter.drawText(band, Qt::AlignCenter, text);
}

void showfullscreen(Main& main, QWidget& window, std::function<void(int picture)> shownLast) {
  if (!selectedpicture(main)) return;
  const Model& model = main.state().model;
  std::vector<FullScreen::Picture> pictures;
  for (int p = 1; p <= model.piccount; ++p) {
    const picentry& entry = model.piclist[p];
    pictures.push_back({QString::fromStdString(companionpath(entry.imagefile)), QString::fromStdString(entry.name),
                        QString::fromStdString(entry.comment)});
  }
  auto* view = new FullScreen(std::move(pictures), main.pics()->currentRow(), &window);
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
