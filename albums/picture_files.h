// File work shared by the commands that bring pictures into an album: copies and thumbnail
// bitmaps that never leave a half-written file behind.
#pragma once

#include <QImage>
#include <future>
#include <string>

#include "library/problems.h"

namespace fotivo {

// Copies source to dest through a temporary file in dest's directory, replacing dest.
Problems copypicturefile(const std::string& source, const std::string& dest);

// A picture's copy into an album directory made on a second thread, while the program goes on
// (decoding the preview, asking for the name), and stored once its name is known. A copy
// that is not stored is removed.
class PictureCopy {
 public:
  PictureCopy(const std::string& source, const std::string& dir);
  ~PictureCopy();
  PictureCopy(const PictureCopy&) = delete;
  PictureCopy& operator=(const PictureCopy&) = delete;

  // Waits for the copy and names it dest in the directory, replacing dest. Its data is on disk
  // then; syncfiles makes the name durable, once for every file stored beside it.
  Problems store(const std::string& dest);

 private:
  std::string source_, temporary_;
  std::future<std::string> failure_;
  bool stored_ = false;
};
// Writes image to path as a Windows bitmap, replacing path.
Problems writethumbnail(const QImage& image, const std::string& path);
// The bytes of image as a Windows bitmap; "" when it cannot be made.
std::string thumbnailbitmap(const QImage& image);
// Whether both files exist and hold the same bytes.
bool samefilecontent(const std::string& a, const std::string& b);

class Main;

// After the picture list was rebuilt: the first picture selected and, with the strip shown,
// the strip redrawn from page 1 with the caption cell of column 1 selected.
void showfirstpicture(Main& main);

}  // namespace fotivo
