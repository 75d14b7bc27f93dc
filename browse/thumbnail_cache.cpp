/*
 * thumbnail stats the picture and first looks under root for a thumbnail in the folder for the
 * edge, then for a failure record, accepting each only while its tags match the file's stamp.
 * Otherwise it reads the picture with PictureFile and keeps either the scaled image or a 1×1
 * transparent mark that carries the problem text. keep creates missing folders with owner-only
 * modes and writes the encoded PNG through writefileatomic. An empty root turns off both reading
 * and writing, and Thumbnail::cached reports whether the result came from disk.
 */
#include "browse/thumbnail_cache.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/picture_file.h"
#include "app/qt_pictures.h"
#include "library/atomic_file.h"

namespace fotivo {

namespace {

// The Thumb:: keys are the freedesktop cache's PNG text keys. problemKey is the program's own key,
// used only on failure marks.
constexpr const char *uriKey = "Thumb::URI", *mtimeKey = "Thumb::MTime", *sizeKey = "Thumb::Size",
                     *problemKey = "Fotivo::Problem";

// The cache's folders and files are the user's alone.
constexpr int folderMode = 0700, fileMode = 0600;

bool stamped(const std::string& path, FileStamp& stamp) {
  struct stat status {};
  // A path that cannot be stat'ed makes thumbnail report the file as missing. st_mtime gives whole
  // seconds, which is what the MTime tag compares.
  if (::stat(path.c_str(), &status) != 0) return false;
  stamp = {static_cast<std::int64_t>(status.st_mtime), static_cast<std::uint64_t>(status.st_size)};
  return true;
}

// The thumbnail file at file when it stands for uri as stamped; a null image otherwise.
QImage readfresh(const std::string& file, const std::string& uri, const FileStamp& stamp) {
  QImageReader reader(QString::fromStdString(file), "png");
  QImage image;
  // An unreadable or missing thumbnail file counts the same as a stale one.
  if (!reader.read(&image)) return {};
  const ThumbnailTags tags{image.text(uriKey).toStdString(), image.text(mtimeKey).toStdString(),
                           image.text(sizeKey).toStdString()};
  return thumbnailfresh(tags, uri, stamp) ? image : QImage();
}

// Makes the folders from root down to the one that holds file where they are missing, each
// the user's alone.
bool makefolders(const std::string& root, const std::string& file) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  // An existing folder is used as it is, and its mode is not touched.
  if (std::filesystem::is_directory(folder, error)) return true;
  // The parent of root is created with default modes. From root's own name down, each missing
  // folder is created and set to 0700: for file ROOT/large/x.png that means ROOT and ROOT/large.
  std::filesystem::path made = std::filesystem::path(root).parent_path();
  std::filesystem::create_directories(made, error);
  for (const std::filesystem::path& part : std::filesystem::path(root).filename() / folder.lexically_relative(root)) {
    made /= part;
    if (std::filesystem::is_directory(made, error)) continue;
    // A false result without an error means the folder already existed, for example because
    // another worker made it meanwhile. Only a real error gives up.
    if (!std::filesystem::create_directory(made, error) && error) return false;
    std::filesystem::permissions(made, std::filesystem::perms(folderMode), error);
  }
  return std::filesystem::is_directory(folder, error);
}

// Keeps image under file with the tags, written whole under a temporary name and renamed.
void keep(const std::string& root, const std::string& file, QImage image, const ThumbnailTags& tags,
          const QString& problem = {}) {
  // Without its folder nothing is kept, but the caller still returns the image it made.
  if (!makefolders(root, file)) return;
  image.setText(uriKey, QString::fromStdString(tags.uri));
  image.setText(mtimeKey, QString::fromStdString(tags.mtime));
  image.setText(sizeKey, QString::fromStdString(tags.size));
  image.setText("Software", "Fotivo");
  if (!problem.isEmpty()) image.setText(problemKey, problem);
  // Encoding into memory first means that a failed encoding writes nothing, and writefileatomic
  // gets the complete bytes.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // A light compression: the thumbnail is kept without delaying the next one.
  writer.setQuality(70);
  if (!writer.write(image)) return;
  writefileatomic(file, std::string_view(bytes.constData(), bytes.size()),
                  {.noun = "thumbnail", .kept = {}, .flushed = false, .mode = fileMode});
}

}  // namespace

ThumbnailCache ThumbnailCache::user() { return ThumbnailCache(thumbnailroot(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"))); }

Thumbnail ThumbnailCache::thumbnail(const std::string& path, int edge) const {
  FileStamp stamp;
  // A missing file is not recorded in the fail folder, so it is checked again on every call.
  if (!stamped(path, stamp)) return {{}, QStringLiteral("The file is missing."), false};
  const ThumbnailFolder& folder = thumbnailfolderfor(edge);
  const std::string uri = fileuri(path);
  // With an empty root these paths stay empty and are never read or written.
  const std::string file = root_.empty() ? std::string() : thumbnailpath(root_, folder, uri);
  const std::string failure = root_.empty() ? std::string() : failurepath(root_, uri);
  if (!root_.empty()) {
    // A fresh failure record answers without reading the picture again: a null image with its
    // stored problem, and cached true.
    if (QImage cached = readfresh(file, uri, stamp); !cached.isNull()) return {std::move(cached), {}, true};
    if (QImage failed = readfresh(failure, uri, stamp); !failed.isNull())
      return {{}, failed.text(problemKey), true};
  }

  PictureFile picture(QString::fromStdString(path));
  QImage image;
  if (picture.readable()) image = picture.scaled(fitted(picture.size(), QSize(folder.edge, folder.edge), pictures::Upscale::no));
  const ThumbnailTags tags = thumbnailtags(uri, stamp);
  if (image.isNull()) {
    // Uses the reader's own reason when it gives one, and a general message otherwise.
    QString problem = picture.problem().isEmpty() ? QStringLiteral("The picture cannot be read.") : picture.problem();
    if (!root_.empty()) {
      // The failure is recorded as a 1×1 transparent PNG so that readfresh can check it like a
      // thumbnail, and its text carries the reason.
      QImage mark(1, 1, QImage::Format_ARGB32);
      mark.fill(Qt::transparent);
      keep(root_, failure, mark, tags, problem);
    }
    return {{}, std::move(problem), false};
  }
  // The image kept is at the folder's size, not at the edge asked for. ThumbnailLoader scales it
  // down afterwards.
  if (!root_.empty()) keep(root_, file, image, tags);
  return {std::move(image), {}, false};
}

}  // namespace fotivo
