/*
 * Builds grid rows from the model. For an album, its pictures are listed in their order. For a
 * library, each album's index is read, each picture's file is stat'ed for its modification time,
 * and all are ordered newest first.
 */
#include "browse/grid_item.h"

#include <sys/stat.h>

#include <algorithm>

#include "library/index_update.h"

namespace fotivo {

namespace {

std::int64_t filetime(const std::string& path) {
  struct stat status {};
  // A file that cannot be stat'ed gets INT64_MIN, so it sorts after every real time.
  return ::stat(path.c_str(), &status) == 0 ? static_cast<std::int64_t>(status.st_mtime) : INT64_MIN;
}

}  // namespace

std::vector<GridItem> albumitems(const Model& model) {
  std::vector<GridItem> items;
  items.reserve(std::size_t(std::max(0, model.piccount)));
  // piclist is read from 1 through piccount; position 0 is not taken.
  for (int i = 1; i <= model.piccount; ++i) items.push_back({model.piclist[i], model.curalbum, 0});
  return items;
}

std::vector<GridItem> libraryitems(const Model& model, int hdr, Problems& problems) {
  std::vector<GridItem> items;
  if (hdr < 0 || hdr > model.liblast) return items;
  // The library's entries run from just after its header to libraryend. Entries that are library
  // headers themselves are skipped.
  for (int p = hdr + 1; p <= libraryend(model, hdr); ++p) {
    if (model.liblist[p].islib) continue;
    AlbumUpdate album = readalbum(model.liblist[p].dir);
    problems.insert(problems.end(), album.problems.begin(), album.problems.end());
    for (picentry& picture : album.entries) {
      const std::int64_t time = filetime(picture.imagefile);
      items.push_back({std::move(picture), p, time});
    }
  }
  // The sort is stable, so pictures with equal times, such as missing files, keep their album and
  // index order.
  std::stable_sort(items.begin(), items.end(), [](const GridItem& a, const GridItem& b) { return a.time > b.time; });
  return items;
}

}  // namespace fotivo
