/*
 * Reads picture files in two steps: lookAt sniffs the head of the bytes once, at construction, and
 * settles the kind (video, upright JPEG, a format the picture library decodes, or one that Qt
 * reads) with its upright size and any problem, decoding nothing where the format tells its size.
 * scaled, full and exifThumbnail then choose their decoder by that kind, taking bytes through
 * Bytes (memory or a mapped file) or through QtReader. Each read clears problem_ and sets it from
 * the decoder it used. A file made by inMemory keeps only a pointer to the caller's string, so
 * that string must outlive it and stay unchanged.
 */
#include "app/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImageReader>
#include <QPainter>
#include <memory>
#include <optional>

#include "app/jpeg_thumbnail.h"
#include "app/mapped_file.h"
#include "app/qt_pictures.h"
#include "pictures/kinds.h"
#include "pictures/pictures.h"
#include "pictures/video.h"

namespace fotivo {

// The file's bytes: those in memory, or the file mapped, whole (for decoding it all) or page
// by page as they are looked at (for its head).
class PictureFile::Bytes {
 public:
  // With bytes in memory, whole has no effect: the caller's bytes are used where they are.
  Bytes(const PictureFile& file, bool whole) {
    if (file.memory_) {
      data_ = reinterpret_cast<const std::uint8_t*>(file.memory_->data());
      size_ = file.memory_->size();
      return;
    }
    // data_ points into mapped_, which this object owns, so data() must not be used after the
    // Bytes is gone.
    mapped_.emplace(file.path_, whole);
    data_ = mapped_->data();
    size_ = mapped_->size();
  }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  std::optional<MappedFile> mapped_;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// Qt's reader of the file, or of the bytes in memory.
class PictureFile::QtReader {
 public:
  explicit QtReader(const PictureFile& file) {
    if (file.memory_) {
      // fromRawData copies nothing. data_ and buffer_ are declared before reader_, so they are
      // built before it and destroyed after it.
      data_ = QByteArray::fromRawData(file.memory_->data(), qsizetype(file.memory_->size()));
      buffer_.setBuffer(&data_);
      buffer_.open(QIODevice::ReadOnly);
      reader_.setDevice(&buffer_);
    } else {
      reader_.setFileName(file.path_);
    }
    // The reader turns each image upright by its orientation, so lookAt turns the size the same
    // way.
    reader_.setAutoTransform(true);
  }
  QImageReader* operator->() { return &reader_; }

 private:
  QByteArray data_;
  QBuffer buffer_;
  QImageReader reader_;
};

namespace {

// The decoded points as an image, without copying them: the image owns the picture.
QImage imageOf(pictures::Picture&& decoded) {
  // The picture moves to the heap and the image's cleanup function deletes it once the image's
  // data is released. The row stride of width * 3 requires rgb to hold three bytes per point with
  // no padding.
  auto* picture = new pictures::Picture(std::move(decoded));
  return QImage(
      picture->rgb.data(), int(picture->width), int(picture->height), qsizetype(picture->width) * 3,
      QImage::Format_RGB888, [](void* held) { delete static_cast<pictures::Picture*>(held); }, picture);
}

// Transparent parts on white, as the picture library lays them.
QImage onWhite(const QImage& image) {
  // RGB32 has no alpha, so drawing the image over the white fill blends each transparent part into
  // white.
  QImage laid(image.size(), QImage::Format_RGB32);
  laid.setColorSpace(image.colorSpace());
  laid.fill(Qt::white);
  QPainter(&laid).drawImage(0, 0, image);
  return laid;
}

}  // namespace

PictureFile::PictureFile(const QString& path) : path_(path) { lookAt(Bytes(*this, false)); }

PictureFile PictureFile::inMemory(const std::string& bytes) {
  PictureFile file;
  file.memory_ = &bytes;
  file.lookAt(Bytes(file, false));
  return file;
}

void PictureFile::lookAt(const Bytes& head) {
  // Only a file on disk is checked for video, since the video reader takes a path and not bytes.
  if (!memory_ && pictures::is_video(head.data(), head.size())) {
    kind_ = Kind::video;
    const pictures::VideoFacts facts = pictures::read_video_facts(path_.toStdString());
    problem_ = QString::fromStdString(facts.problem);
    durationms_ = facts.duration_ms;
    if (facts.problem.empty()) size_ = QSize(int(facts.width), int(facts.height));
    return;
  }
  // Upright JPEGs are tested first for the cheap path; a JPEG this does not take still falls
  // through to sniff below.
  if (const std::optional<QSize> size = uprightjpegsize(head.data(), head.size())) {
    kind_ = Kind::shownAsStored;
    size_ = *size;
    return;
  }
  if (pictures::sniff(head.data(), head.size()) != pictures::Format::other) {
    kind_ = Kind::decoded;
    const pictures::Facts facts = pictures::read_facts(head.data(), head.size());
    problem_ = QString::fromStdString(facts.problem);
    if (facts.problem.empty()) size_ = QSize(int(facts.width), int(facts.height));
    return;
  }
  QtReader reader(*this);
  // When Qt cannot read it either, kind_ stays none and size_ invalid, so isPicture and readable
  // are both false.
  if (!reader->canRead()) return;
  kind_ = Kind::qt;
  size_ = reader->size();
  if (size_.isValid() && reader->transformation().testFlag(QImageIOHandler::TransformationRotate90)) size_.transpose();
  // Some formats give their size only by decoding.
  if (!size_.isValid()) size_ = readByQt({}).size();
}

// Qt's readers take the pictures that the picture library does not know (GIF, BMP, ...).
QImage PictureFile::readByQt(QSize least) {
  QtReader reader(*this);
  QSize size = reader->size();
  // Counted in 64 bits at four bytes a point so that big sizes do not overflow int: 20000 x 15000
  // points come to 1,200,000,000 bytes.
  if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(pictures::largest_decoded_bytes)) {
    problem_ = QString("the picture is %1 x %2 points, more than 1 GiB of memory would hold decoded")
                   .arg(size.width())
                   .arg(size.height());
    return {};
  }
  // least is upright but the reader's size is as stored, so least turns with it. The scaled size
  // is set only when the picture is larger on both sides, and it covers least, so a 4000 x 3000
  // picture asked for 200 x 200 is read 200 high and about a third wider.
  if (size.isValid() && !least.isEmpty()) {
    if (reader->transformation().testFlag(QImageIOHandler::TransformationRotate90)) least.transpose();
    if (least.width() < size.width() && least.height() < size.height())
      reader->setScaledSize(size.scaled(least, Qt::KeepAspectRatioByExpanding));
  }
  QImage image = reader->read();
  if (image.isNull()) {
    problem_ = reader->errorString();
    return image;
  }
  if (image.hasAlphaChannel()) image = onWhite(image);
  if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb))
    image.convertToColorSpace(QColorSpace::SRgb);
  return image;
}

QImage PictureFile::read(QSize least) {
  problem_.clear();
  // Returns a null image for a file whose size is invalid or empty, before any decoder runs.
  if (!readable()) return {};
  if (kind_ == Kind::qt) return readByQt(least);
  if (kind_ == Kind::video) {
    pictures::Decoded frame = pictures::decode_video_frame(path_.toStdString(), std::uint32_t(least.width()),
                                                           std::uint32_t(least.height()));
    problem_ = QString::fromStdString(frame.problem);
    return frame.picture.rgb.empty() ? QImage() : imageOf(std::move(frame.picture));
  }
  // A small rendition may need only part of the file (a thumbnail item, a RAW's preview).
  const Bytes file(*this, least.isEmpty());
  // Only the full picture maps the whole file; with a size, the decoder may need just the head.
  pictures::Decoded decoded =
      pictures::decode(file.data(), file.size(), std::uint32_t(least.width()), std::uint32_t(least.height()));
  problem_ = QString::fromStdString(decoded.problem);
  if (decoded.picture.rgb.empty()) return {};
  return imageOf(std::move(decoded.picture));
}

QImage PictureFile::scaled(QSize fitted) {
  if (fitted.isEmpty()) return {};
  if (kind_ == Kind::shownAsStored) {
    const Bytes file(*this, true);
    // On a null result the upright JPEG falls back to the general read below.
    if (QImage picture = uprightjpegthumbnail(file.data(), file.size(), fitted); !picture.isNull()) return picture;
  }
  const QImage picture = read(fitted);
  // read gives at least fitted and keeps the shape, so a larger result is stretched to exactly
  // fitted, as the caller asks.
  if (picture.isNull() || picture.size() == fitted) return picture;
  return picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage PictureFile::full() {
  // An upright JPEG decoded straight into Qt's 32-bit RGB.
  if (kind_ == Kind::shownAsStored) {
    const Bytes file(*this, true);
    // Passing the full size makes the JPEG path decode the whole picture.
    if (QImage picture = uprightjpegthumbnail(file.data(), file.size(), size_); !picture.isNull()) return picture;
  }
  return read({});
}

QImage PictureFile::exifThumbnail(QSize fitted) {
  if (!readable() || fitted.isEmpty() || kind_ == Kind::qt || kind_ == Kind::video) return {};
  const Bytes head(*this, false);
  pictures::Decoded small = pictures::decode_exif_thumbnail(head.data(), head.size());
  if (!small.complete || small.picture.rgb.empty()) return {};
  const QSize held(int(small.picture.width), int(small.picture.height));
  // The part of the thumbnail with the picture's shape, taken from its centre: a 3:2 picture in a
  // 160 x 120 thumbnail gives about 160 x 107, six rows below the top.
  const QSize shape = fotivo::fitted(size_, held, pictures::Upscale::yes);
  // A part smaller than fitted on either side would have to be enlarged, so none is given.
  if (shape.width() < fitted.width() || shape.height() < fitted.height()) return {};
  const QRect part(QPoint((held.width() - shape.width()) / 2, (held.height() - shape.height()) / 2), shape);
  return imageOf(std::move(small.picture)).copy(part).scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

const std::set<std::string>& readableextensions() {
  // Built once on the first call; the set merges the names that the library and Qt share.
  static const std::set<std::string> extensions = [] {
    std::set<std::string> found;
    for (const std::string_view extension : pictures::picture_extensions()) found.emplace(extension);
    for (const QByteArray& format : QImageReader::supportedImageFormats()) found.insert(format.toLower().toStdString());
    return found;
  }();
  return extensions;
}

}  // namespace fotivo
