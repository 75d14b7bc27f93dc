/*
 * Draws marks onto thumbnails with QPainter. A play disc and a rounded label band share one
 * translucent shade and scale with the image's size. playmarked and livemarked first bring the
 * image into a format QPainter draws on. videothumbnail decodes a frame for the box, sizes it by
 * the clip's reported aspect and marks it, or falls back to videoplaceholder with the decoder's
 * problem.
 */
#include "app/video_thumbnail.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/qt_pictures.h"

namespace fotivo {
namespace {

// Black at alpha 140 of 255, about 55% opaque, under both the play disc and the label band.
const QColor shade(0, 0, 0, 140);

int side(const QImage& image) { return std::min(image.width(), image.height()); }

// A white triangle pointing right in a dark disc, a third of the picture's shorter side.
void drawplay(QPainter& painter, const QImage& image) {
  // The radius is a sixth of the shorter side, so the disc spans a third, with a floor of 4 dots;
  // a 160 x 120 image gets radius 20.
  const qreal radius = std::max(4, side(image) / 6);
  const QPointF centre(image.width() / 2.0, image.height() / 2.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shade);
  painter.drawEllipse(centre, radius, radius);
  QPainterPath triangle;
  // With radius 20, the corners sit at (-7, -10), (11, 0) and (-7, 10) from the centre.
  triangle.moveTo(centre + QPointF(-radius * 0.35, -radius * 0.5));
  triangle.lineTo(centre + QPointF(radius * 0.55, 0));
  triangle.lineTo(centre + QPointF(-radius * 0.35, radius * 0.5));
  triangle.closeSubpath();
  painter.setBrush(Qt::white);
  painter.drawPath(triangle);
}

// White text on a dark band in a corner of the picture, sized to it.
QRect drawlabel(QPainter& painter, const QImage& image, const QString& text, Qt::Corner corner) {
  QFont font = painter.font();
  // The font height is a seventh of the image height, kept between 8 and 28 dots; a 120-dot-high
  // image gets 17.
  font.setPixelSize(std::clamp(image.height() / 7, 8, 28));
  font.setBold(true);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  // The margin is a quarter of the font size, at least 1 (17 gives 4). It pads the text, insets
  // the band from the edges and rounds its corners.
  const int margin = std::max(1, font.pixelSize() / 4);
  QRect band(0, 0, metrics.horizontalAdvance(text) + 2 * margin, metrics.height());
  const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
  const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
  // In the lower right corner of a 160 x 120 image, a band 60 wide and 20 high with margin 4 sits
  // at (96, 96).
  band.moveTo(right ? image.width() - band.width() - margin : margin,
              bottom ? image.height() - band.height() - margin : margin);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shade);
  painter.drawRoundedRect(band, margin, margin);
  painter.setPen(Qt::white);
  painter.drawText(band, Qt::AlignCenter, text);
  // The band is returned so livemarked can place its ring inside it.
  return band;
}

// RGB32 and premultiplied ARGB32 images pass through unchanged; any other format is converted to
// RGB32.
QImage paintable(QImage image) {
  return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
             ? image
             : image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage playmarked(QImage frame, std::uint64_t durationms) {
  // A null image is returned unchanged, without painting.
  if (frame.isNull()) return frame;
  frame = paintable(std::move(frame));
  QPainter painter(&frame);
  painter.setRenderHint(QPainter::Antialiasing);
  drawplay(painter, frame);
  drawlabel(painter, frame, QString::fromStdString(pictures::duration_text(durationms)), Qt::BottomRightCorner);
  return frame;
}

QImage livemarked(QImage still) {
  if (still.isNull()) return still;
  still = paintable(std::move(still));
  QPainter painter(&still);
  painter.setRenderHint(QPainter::Antialiasing);
  // A dot in a ring, beside the word, as phones mark their live pictures.
  const QRect band = drawlabel(painter, still, QStringLiteral("   LIVE"), Qt::TopLeftCorner);
  // The ring's radius is 0.3 of the band height, and its centre is half a band height in from the
  // band's left edge; the inner dot is 0.4 of that radius.
  const qreal radius = band.height() * 0.3;
  const QPointF centre(band.left() + band.height() * 0.5, band.center().y() + 0.5);
  painter.setPen(QPen(Qt::white, std::max<qreal>(1, radius / 4)));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(centre, radius * 0.4, radius * 0.4);
  return still;
}

QImage videoplaceholder(QSize size, const QString& why) {
  // A zero or negative side is raised to 1, so the image is never empty and can be painted.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(QColor(48, 48, 48));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  drawplay(painter, image);
  QFont font = painter.font();
  // The text height is a ninth of the image height, within 7 to 16 dots. The text wraps in the
  // lower third, between side margins of a twentieth of the width.
  font.setPixelSize(std::clamp(image.height() / 9, 7, 16));
  painter.setFont(font);
  painter.setPen(QColor(220, 220, 220));
  const int margin = std::max(2, image.width() / 20);
  painter.drawText(image.rect().adjusted(margin, image.height() * 2 / 3, -margin, 0),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, why);
  return image;
}

QImage videothumbnail(const std::string& path, QSize box, std::string& failure, pictures::VideoRange range) {
  pictures::VideoFacts facts;
  // The decoder is given the box's sides and reports the clip's own width, height and duration in
  // facts.
  const pictures::Decoded frame =
      pictures::decode_video_frame(path, std::uint32_t(box.width()), std::uint32_t(box.height()), range, &facts);
  // An empty pixel buffer means no frame; this is the only place failure is set.
  if (frame.picture.rgb.empty()) {
    failure = frame.problem;
    return videoplaceholder(box, QString::fromStdString(frame.problem));
  }
  const pictures::Picture& picture = frame.picture;
  // The QImage wraps the decoded bytes without copying them, at 3 bytes per dot with no row
  // padding; scaled makes the copy that is returned.
  const QImage rgb(picture.rgb.data(), int(picture.width), int(picture.height), int(picture.width * 3),
                   QImage::Format_RGB888);
  // The clip's reported size sets the aspect when both its sides are positive, otherwise the
  // decoded frame's size does. IgnoreAspectRatio then stretches the frame to exactly that size.
  const QSize size = fitted(QSize(int(facts.width), int(facts.height)).isEmpty() ? rgb.size()
                                                                                  : QSize(int(facts.width), int(facts.height)),
                            box, pictures::Upscale::yes);
  return playmarked(rgb.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), facts.duration_ms);
}

}  // namespace fotivo
