#include "app/picture_file.h"

#include <QColorSpace>
#include <QImageReader>
#include <QPainter>
#include <memory>

#include "app/jpeg_thumbnail.h"
#include "app/mapped_file.h"
#include "pictures/pictures.h"

namespace fotivo {
namespace {

// The decoded points as an image, without copying them: the image owns the picture.
QImage imageOf(pictures::Picture&& decoded) {
  auto* picture = new pictures::Picture(std::move(decoded));
  return QImage(
      picture->rgb.data(), int(picture->width), int(picture->height), qsizetype(picture->width) * 3,
      QImage::Format_RGB888, [](void* held) { delete static_cast<pictures::Picture*>(held); }, picture);
}

// Transparent parts on white, as the picture library lays them.
QImage onWhite(const QImage& image) {
  QImage laid(image.size(), QImage::Format_RGB32);
  laid.setColorSpace(image.colorSpace());
  laid.fill(Qt::white);
  QPainter(&laid).drawImage(0, 0, image);
  return laid;
}

// Qt's readers take the pictures that the picture library does not know (GIF, BMP, ...).
QImage readByQt(const QString& path, QSize least, QString& problem) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  QSize size = reader.size();
  if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(pictures::largest_decoded_bytes)) {
    problem = QString("the picture is %1 x %2 points, more than 1 GiB of memory would hold decoded")
                  .arg(size.width())
                  .arg(size.height());
    return {};
  }
  if (size.isValid() && !least.isEmpty()) {
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) least.transpose();
    if (least.width() < size.width() && least.height() < size.height())
      reader.setScaledSize(size.scaled(least, Qt::KeepAspectRatioByExpanding));
  }
  QImage image = reader.read();
  if (image.isNull()) {
    problem = reader.errorString();
    return image;
  }
  if (image.hasAlphaChannel()) image = onWhite(image);
  if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb))
    image.convertToColorSpace(QColorSpace::SRgb);
  return image;
}

}  // namespace

PictureFile::PictureFile(const QString& path) : path_(path) {
  if (const std::optional<QSize> size = uprightjpegsize(path)) {
    kind_ = Kind::shownAsStored;
    size_ = *size;
    return;
  }
  const MappedFile file(path, false);
  if (pictures::sniff(file.data(), file.size()) != pictures::Format::other) {
    kind_ = Kind::decoded;
    const pictures::Facts facts = pictures::read_facts(file.data(), file.size());
    problem_ = QString::fromStdString(facts.problem);
    if (facts.problem.empty()) size_ = QSize(int(facts.width), int(facts.height));
    return;
  }
  QImageReader reader(path);
  reader.setAutoTransform(true);
  if (!reader.canRead()) return;
  kind_ = Kind::qt;
  size_ = reader.size();
  if (size_.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) size_.transpose();
  // Some formats give their size only by decoding.
  if (!size_.isValid()) size_ = readByQt(path, {}, problem_).size();
}

QImage PictureFile::read(QSize least) {
  problem_.clear();
  if (!readable()) return {};
  if (kind_ == Kind::qt) return readByQt(path_, least, problem_);
  // A small rendition may need only part of the file (a thumbnail item, a RAW's preview).
  const MappedFile file(path_, least.isEmpty());
  pictures::Decoded decoded =
      pictures::decode(file.data(), file.size(), std::uint32_t(least.width()), std::uint32_t(least.height()));
  problem_ = QString::fromStdString(decoded.problem);
  if (decoded.picture.rgb.empty()) return {};
  return imageOf(std::move(decoded.picture));
}

QImage PictureFile::scaled(QSize fitted) {
  if (fitted.isEmpty()) return {};
  if (kind_ == Kind::shownAsStored)
    if (QImage picture = uprightjpegthumbnail(path_, fitted); !picture.isNull()) return picture;
  const QImage picture = read(fitted);
  if (picture.isNull() || picture.size() == fitted) return picture;
  return picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage PictureFile::full() {
  // An upright JPEG decoded straight into Qt's 32-bit RGB.
  if (kind_ == Kind::shownAsStored)
    if (QImage picture = uprightjpegthumbnail(path_, size_); !picture.isNull()) return picture;
  return read({});
}

}  // namespace fotivo
