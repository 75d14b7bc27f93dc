// The program's one reader of picture files: every window that shows, prints, copies or
// makes a thumbnail of a picture reads it here, and so does an import from a camera's bytes.
// Formats are told by the file's bytes, the picture is shown upright and in sRGB, and small
// renditions are decoded at the least work. A video file is shown by a frame of its clip.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace fotivo {

class PictureFile {
 public:
  PictureFile() = default;
  // Looks at the file without decoding its picture.
  explicit PictureFile(const QString& path);
  // A file's bytes in memory, which stay there while it is read.
  static PictureFile inMemory(const std::string& bytes);

  // The file holds a picture of a kind that the program reads (it may still be damaged).
  bool isPicture() const { return kind_ != Kind::none; }
  // The file is a video (read from a file, not from memory): its size is a frame's, and its
  // picture a frame from about a second in.
  bool isVideo() const { return kind_ == Kind::video; }
  // A video's length; 0 for a picture.
  std::uint64_t durationMs() const { return durationms_; }
  // Its size, upright; invalid when it cannot be read.
  QSize size() const { return size_; }
  bool readable() const { return size_.isValid() && !size_.isEmpty(); }
  // Why the file cannot be read, or why its picture is missing or incomplete after a read;
  // empty otherwise.
  QString problem() const { return problem_; }

  // The picture scaled to exactly fitted, from the cheapest source that covers it.
  QImage scaled(QSize fitted);
  // The whole picture.
  QImage full();
  // A JPEG's thumbnail from the small picture its Exif block carries, scaled to exactly
  // fitted, where that covers it: the picture's megabytes are not decoded. The bars a camera
  // puts around a small picture of another shape are cut off. Null when there is none that
  // covers fitted.
  QImage exifThumbnail(QSize fitted);

 private:
  enum class Kind { none, shownAsStored, decoded, qt, video };
  class Bytes;
  class QtReader;
  void lookAt(const Bytes& head);
  QImage read(QSize least);
  QImage readByQt(QSize least);

  QString path_;
  const std::string* memory_ = nullptr;  // the bytes, when they are in memory
  Kind kind_ = Kind::none;
  QSize size_;
  std::uint64_t durationms_ = 0;
  QString problem_;
};

// The extensions of every format the reader reads, in lower case, without the dot: the
// picture library's and Qt's.
const std::set<std::string>& readableextensions();

}  // namespace fotivo
