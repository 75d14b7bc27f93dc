// The program's one reader of picture files: every window that shows, prints, copies or
// makes a thumbnail of a picture reads it here. Formats are told by the file's bytes, the
// picture is shown upright and in sRGB, and small renditions are decoded at the least work.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace fotivo {

class PictureFile {
 public:
  PictureFile() = default;
  // Looks at the file without decoding its picture.
  explicit PictureFile(const QString& path);

  // The file holds a picture of a kind that the program reads (it may still be damaged).
  bool isPicture() const { return kind_ != Kind::none; }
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

 private:
  enum class Kind { none, shownAsStored, decoded, qt };
  QImage read(QSize least);

  QString path_;
  Kind kind_ = Kind::none;
  QSize size_;
  QString problem_;
};

}  // namespace fotivo
