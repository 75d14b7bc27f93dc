// The grid's thumbnails in the user's freedesktop thumbnail cache: found there while they
// still stand for their file, otherwise made from the file by the program's reader and kept
// there for the next time and for other desktop programs. A file that cannot be read is
// recorded under fail/fotivo/ and not tried again until it changes. Nothing is written
// beside the pictures; a cache that cannot be written costs only the keeping.
#pragma once

#include <QImage>
#include <QString>
#include <string>

#include "browse/thumbnail_names.h"

namespace fotivo {

struct Thumbnail {
  QImage image;     // fitted into the folder's edge, upright; null when the file cannot be read
  QString problem;  // why the file cannot be read
  bool cached = false;  // it came from the cache
};

class ThumbnailCache {
 public:
  // root as thumbnailroot gives it; "" keeps nothing.
  explicit ThumbnailCache(std::string root) : root_(std::move(root)) {}
  // The user's cache, from XDG_CACHE_HOME or HOME.
  static ThumbnailCache user();

  const std::string& root() const { return root_; }

  // The thumbnail of the picture file at path (absolute) for the folder whose thumbnails
  // cover edge dots. Reads and writes files: never on the window's thread. Safe on any thread.
  Thumbnail thumbnail(const std::string& path, int edge) const;

 private:
  std::string root_;
};

}  // namespace fotivo
