/*
 * Copies pictures into albums through a hidden temporary file in the destination directory. That
 * file is renamed onto the destination only after the copy succeeded, so the destination holds
 * either its old file or the whole new one. copypicturefile does this in one step and then syncs.
 * PictureCopy starts the byte copy on a second thread when it is constructed, store renames the
 * result, and the destructor removes a copy that was never stored. The file also encodes
 * thumbnails as BMP bytes, compares files byte for byte, and reselects the first picture after the
 * list is rebuilt.
 */
#include "albums/picture_files.h"

#include <QBuffer>
#include <QListWidget>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/main_window.h"
#include "app/modal_seam.h"
#include "library/atomic_file.h"
#include "library/file_copy.h"

namespace fotivo {
namespace fs = std::filesystem;

namespace {

// The hidden file that a copy to a file named name in dir is made in before it takes its name.
std::string partfile(const fs::path& dir, const fs::path& name) {
  // For example, dir "/a" and name "/b/p.jpg" give "/a/.p.jpg.part"; only the file name of name is
  // used.
  return (dir / ("." + name.filename().string() + ".part")).string();
}

// Gives the finished copy at temporary, its data already on disk, its name dest; a failed copy
// is removed.
Problems placecopy(const std::string& failure, const std::string& source, const std::string& temporary,
                   const std::string& dest) {
  std::error_code error;
  // An empty failure means the bytes were copied; the rename then replaces dest.
  if (failure.empty()) fs::rename(temporary, dest, error);
  if (failure.empty() && !error) return {};
  std::error_code ignored;
  // The temporary file is removed after a failed copy as well as after a failed rename.
  fs::remove(temporary, ignored);
  return {{dest, "The picture " + source + " could not be copied to " + dest + ": " +
                     (failure.empty() ? error.message() : failure) + "."}};
}

}  // namespace

Problems copypicturefile(const std::string& source, const std::string& dest) {
  const std::string temporary = partfile(fs::path(dest).parent_path(), dest);
  Problems problems = placecopy(copyfilebytes(source, temporary), source, temporary, dest);
  // The names are synced only once the copy has taken its name.
  return problems.empty() ? syncfiles({dest}) : problems;
}

PictureCopy::PictureCopy(const std::string& source, const std::string& dir)
    : source_(source), temporary_(partfile(dir, source)) {
  // The lambda captures copies of the two strings, so the thread reads none of the object's
  // members.
  failure_ = std::async(std::launch::async, [source = source_, temporary = temporary_] {
    return copyfilebytes(source, temporary);
  });
}

PictureCopy::~PictureCopy() {
  if (stored_) return;
  // The wait keeps the file from being removed while the thread may still be writing it.
  failure_.wait();
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

Problems PictureCopy::store(const std::string& dest) {
  stored_ = true;
  // get consumes the future, so store can run only once.
  return placecopy(failure_.get(), source_, temporary_, dest);
}

Problems writethumbnail(const QImage& image, const std::string& path) {
  const std::string bytes = thumbnailbitmap(image);
  if (bytes.empty()) return {{path, "The thumbnail " + path + " could not be made: the picture could not be read."}};
  return writefileatomic(path, bytes);
}

std::string thumbnailbitmap(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A null image or a failed encoding gives "", which writethumbnail reports as an unreadable
  // picture.
  if (image.isNull() || !image.save(&buffer, "BMP")) return {};
  return bytes.toStdString();
}

bool samefilecontent(const std::string& a, const std::string& b) {
  std::error_code error;
  if (!fs::is_regular_file(a, error) || !fs::is_regular_file(b, error)) return false;
  // Two names for the same file are equal without reading anything.
  if (fs::equivalent(a, b, error)) return true;
  // Different sizes, or a size that cannot be read, give false.
  if (fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
  std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
  constexpr std::size_t chunk = 1 << 16;
  std::string x(chunk, '\0'), y(chunk, '\0');
  // The files are read in 64 KiB chunks, and only the bytes actually read are compared. Both
  // streams must reach end of file together.
  while (first && second) {
    first.read(x.data(), chunk);
    second.read(y.data(), chunk);
    if (first.gcount() != second.gcount() || x.compare(0, first.gcount(), y, 0, second.gcount()) != 0)
      return false;
  }
  return first.eof() && second.eof();
}

void showfirstpicture(Main& main) {
  ProgramState& state = main.state();
  if (main.pics()->count() > 0) main.pics()->setCurrentRow(0);
  if (!state.thumbson) return;
  main.clearthumb();
  // The strip is redrawn from page 1 so that the first picture lies on the shown page.
  state.thumbfirst = 1;
  main.showthumb();
  if (main.pics()->count() > 0) main.pics()->setCurrentRow(0);
  QTableWidget* grid = main.Grid1();
  grid->clearSelection();
  // Row 1 holds the captions, and column 1 is the first picture column.
  grid->setCurrentCell(1, 1);
  grid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 1, 1), true);
}

}  // namespace fotivo
