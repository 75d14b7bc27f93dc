#include "import/store_picture.h"

#include "albums/picture_files.h"
#include "library/atomic_file.h"

namespace fotivo {

namespace {

AlbumUpdate refused(Problems problems) {
  AlbumUpdate update;
  update.problems = std::move(problems);
  return update;
}

}  // namespace

std::function<Problems()> storedcopy(PictureCopy& copy, const std::string& dest) {
  return [&copy, dest] { return copy.store(dest); };
}

AlbumUpdate storepicture(const std::string& libfile, const std::string& albumdir, const Arrival& arrival) {
  const picentry& picture = arrival.picture;
  const auto removefiles = [&] {
    if (arrival.onlycopy) return;
    removefile(picture.imagefile);
    if (!arrival.thumbnail.isNull()) removefile(picture.thumbfile);
  };
  // The thumbnail is written first: its flush to the disk then runs while the picture's copy,
  // made on another thread, may still be flushing its own data.
  Problems problems = arrival.thumbnail.isNull() ? Problems{} : writethumbnail(arrival.thumbnail, picture.thumbfile);
  if (problems.empty() && arrival.place) problems = arrival.place();
  if (problems.empty() && arrival.thumbnail.isNull()) problems = flushfiles({picture.imagefile, picture.thumbfile});
  // The directory now names the picture and its thumbnail durably before the index lists them.
  if (problems.empty()) problems = syncdirectory(albumdir);
  if (!problems.empty()) {
    removefiles();
    return refused(std::move(problems));
  }
  AlbumUpdate added = arrival.print
                          ? appendfingerprinted(libfile, albumdir, picture, *arrival.print, arrival.origin)
                          : appendpicture(libfile, albumdir, picture);
  if (!added.done) removefiles();
  return added;
}

}  // namespace fotivo
