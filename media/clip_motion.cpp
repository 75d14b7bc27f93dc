#include "media/clip_motion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <string_view>

#include "app/mapped_file.h"
#include "app/picture_file.h"
#include "library/atomic_file.h"
#include "library/library_changes.h"
#include "pictures/video.h"

namespace fotivo {

namespace {

// The clip of a Motion Photo in the cache, named by the picture's path, size and time, so that
// a changed picture gets its clip afresh; "" when it cannot be written.
QString cachedclip(const QString& path, const MappedFile& file, const pictures::VideoRange& range) {
  const QFileInfo info(path);
  const QByteArray key = (info.absoluteFilePath() + QString::number(info.size()) +
                          QString::number(info.lastModified().toMSecsSinceEpoch()))
                             .toUtf8();
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/fotivo/motion";
  const QString clip = dir + "/" + QCryptographicHash::hash(key, QCryptographicHash::Md5).toHex() + ".mp4";
  if (QFileInfo::exists(clip)) return clip;
  const std::uint64_t length = range.length ? range.length : file.size() - range.offset;
  const std::string_view bytes(reinterpret_cast<const char*>(file.data()) + range.offset, std::size_t(length));
  WriteOptions cached;
  cached.flushed = false;  // a cache: the picture keeps the clip should a power loss take it
  if (!QDir().mkpath(dir) || !writefileatomic(clip.toStdString(), bytes, cached).empty()) return {};
  return clip;
}

}  // namespace

std::optional<ClipMotion> clipmotion(const QString& path) {
  if (PictureFile(path).isVideo()) return ClipMotion{path, false};
  if (const std::string motion = motionpath(path.toStdString()); !motion.empty())
    return ClipMotion{QString::fromStdString(motion), true};
  const MappedFile file(path, false);
  const pictures::MotionPhoto motion = pictures::find_motion_photo(file.data(), file.size());
  if (!motion.found || motion.video.offset >= file.size() ||
      motion.video.length > file.size() - motion.video.offset)
    return std::nullopt;
  const QString clip = cachedclip(path, file, motion.video);
  if (clip.isEmpty()) return std::nullopt;
  return ClipMotion{clip, true};
}

}  // namespace fotivo
