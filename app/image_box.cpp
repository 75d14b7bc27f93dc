/*
 * Shows a picture in a scroll area at a zoom, either read lazily from a file or given as an image.
 * centre_ holds the fraction of the picture that sits at the box's middle. placeScrollBars turns
 * it into scroll-bar positions after every change of picture, zoom or size, and scrollContentsBy
 * turns user scrolling back into it, with placing_ keeping the two apart. Dragging with the left
 * button moves the bars. Painting, printing and saving use the full image, decoded on first need.
 */
#include "app/image_box.h"

#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/qt_pictures.h"

namespace fotivo {

namespace {

// Caps a size above 32767 at that value so it fits 16 bits.
std::int16_t asInt16(int value) { return static_cast<std::int16_t>(std::min(value, 32767)); }

}  // namespace

ImageBox::ImageBox(QWidget* parent) : QAbstractScrollArea(parent) {
  setAccessibleName(tr("Picture"));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Window);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

bool ImageBox::setImageFile(const QString& path) {
  imageFile_ = path;
  full_ = QImage();
  // Only the file's head is read here; the pixels are decoded when first needed, and at
  // reduced size when only a small rendition is asked for.
  picture_ = PictureFile(path);
  // An unreadable file leaves an invalid size: nothing is painted and false is returned.
  imageSize_ = picture_.readable() ? picture_.size() : QSize();
  centre_ = {0.5, 0.5};
  placeScrollBars();
  updateGeometry();
  viewport()->update();
  return imageSize_.isValid() && !imageSize_.isEmpty();
}

void ImageBox::setImage(const QImage& image) {
  // A null image leaves the current picture as it is.
  if (image.isNull()) return;
  full_ = image;
  imageSize_ = image.size();
  placeScrollBars();
  updateGeometry();
  viewport()->update();
}

void ImageBox::setZoom(float zoom) {
  // Rejects zero, negative and NaN zooms; NaN fails the comparison too.
  if (!(zoom > 0.0f)) return;
  zoom_ = zoom;
  placeScrollBars();
  updateGeometry();
  viewport()->update();
}

QSize ImageBox::shownSize() const {
  if (!imageSize_.isValid()) return {};
  // Rounded to the nearest pixel: 1001 pixels at zoom 0.5 show as 501.
  return {int(std::lround(imageSize_.width() * double(zoom_))),
          int(std::lround(imageSize_.height() * double(zoom_)))};
}

void ImageBox::placeScrollBars() {
  // Set while the program moves the bars, so the scrollContentsBy calls that setValue sets off do
  // not overwrite centre_.
  placing_ = true;
  const QSize shown = shownSize();
  const auto place = [](QScrollBar* bar, int picture, int box, double at) {
    bar->setRange(0, std::max(0, picture - box));
    bar->setPageStep(std::max(1, box));
    // Example: a 2000-pixel side in a 500-pixel box with centre 0.5 scrolls to 1000 − 250 = 750,
    // inside the range 0 to 1500.
    bar->setValue(int(std::lround(at * picture - box / 2.0)));
  };
  // The scroll bars take room from each other: the box's sides are found in two rounds.
  for (int round = 0; round < 2; ++round) {
    // A bar shown or hidden in the first round changes the viewport's size, which the second round
    // then uses.
    place(horizontalScrollBar(), shown.width(), viewport()->width(), centre_.x());
    place(verticalScrollBar(), shown.height(), viewport()->height(), centre_.y());
  }
  placing_ = false;
  viewport()->update();
}

void ImageBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  placeScrollBars();
}

// The user moved the picture: its point now at the box's centre is kept there through zooms.
void ImageBox::scrollContentsBy(int, int) {
  const QSize shown = shownSize();
  const QSize box = viewport()->size();
  const auto along = [](const QScrollBar* bar, int picture, int box, double kept) {
    // A bar that cannot move keeps the old fraction; otherwise value 750 in a 500-pixel box over
    // 2000 pixels gives (750 + 250) / 2000 = 0.5.
    return bar->maximum() > 0 ? (bar->value() + box / 2.0) / picture : kept;
  };
  if (!placing_ && !shown.isEmpty())
    centre_ = {along(horizontalScrollBar(), shown.width(), box.width(), centre_.x()),
               along(verticalScrollBar(), shown.height(), box.height(), centre_.y())};
  viewport()->update();
}

void ImageBox::mousePressEvent(QMouseEvent* event) {
  // Dragging starts only when one of the bars can move; other clicks go to the scroll area.
  const bool movable = horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0;
  if (event->button() != Qt::LeftButton || !movable) return QAbstractScrollArea::mousePressEvent(event);
  dragging_ = true;
  dragFrom_ = event->position().toPoint();
  viewport()->setCursor(Qt::ClosedHandCursor);
}

void ImageBox::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QAbstractScrollArea::mouseMoveEvent(event);
  const QPoint moved = event->position().toPoint() - dragFrom_;
  dragFrom_ = event->position().toPoint();
  // Subtracted, so the picture follows the mouse.
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
  verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) return QAbstractScrollArea::mouseReleaseEvent(event);
  dragging_ = false;
  viewport()->unsetCursor();
}

const QImage& ImageBox::fullImage() const {
  // Decoded from the file once, on first use, and kept; an image given by setImage is used as it
  // is.
  if (full_.isNull() && imageSize_.isValid()) full_ = picture_.full();
  return full_;
}

QImage ImageBox::CurrentPicture() const {
  if (!imageSize_.isValid() || imageSize_.isEmpty() || width() <= 0 || height() <= 0) return {};
  // Fitted to the widget's size and enlarged if smaller; a file not yet decoded is scaled while it
  // is read.
  const QSize shown = fitted(imageSize_, size(), pictures::Upscale::yes);
  if (!full_.isNull()) return full_.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return picture_.scaled(shown);
}

std::int16_t ImageBox::ImageWidth() const { return asInt16(imageSize_.isValid() ? imageSize_.width() : 0); }

std::int16_t ImageBox::ImageHeight() const {
  return asInt16(imageSize_.isValid() ? imageSize_.height() : 0);
}

bool ImageBox::PrintToDevice(QPaintDevice* device) {
  const QImage& image = fullImage();
  if (image.isNull() || device == nullptr) return false;
  QPainter painter(device);
  if (!painter.isActive()) return false;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Placed at the print offset and scaled by the print scale, in the device's units.
  const QRectF target(printLeft_, printTop_, image.width() * double(printScale_),
                      image.height() * double(printScale_));
  // A printer's page takes Qt's 32-bit RGB several times faster than 24-bit RGB.
  painter.drawImage(target, image.format() == QImage::Format_RGB888 ? image.convertToFormat(QImage::Format_RGB32)
                                                                      : image);
  return true;
}

bool ImageBox::SaveAsJpeg(const QString& path) {
  const QImage& image = fullImage();
  if (image.isNull()) return false;
  QImageWriter writer(path, "jpeg");
  // JPEG keeps no alpha channel, so such an image is written as RGB32.
  return writer.write(image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image);
}

QSize ImageBox::sizeHint() const {
  if (!imageSize_.isValid()) return {100, 100};
  return shownSize();
}

void ImageBox::paintEvent(QPaintEvent*) {
  const QImage& image = fullImage();
  if (image.isNull()) return;
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF shown(image.width() * double(zoom_), image.height() * double(zoom_));
  // Centred along a side where it is smaller than the box, scrolled along the others.
  const QSize box = viewport()->size();
  const auto along = [](double picture, int box, const QScrollBar* bar) {
    // Example: a 300-pixel side in a 500-pixel box starts at 100.
    return picture <= box ? (box - picture) / 2 : -double(bar->value());
  };
  const QPointF at(along(shown.width(), box.width(), horizontalScrollBar()),
                   along(shown.height(), box.height(), verticalScrollBar()));
  painter.drawImage(QRectF(at, shown), image);
}

}  // namespace fotivo
