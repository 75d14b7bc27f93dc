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
  Problems problems = arrival.place ? arrival.place() : Problems{};
  if (problems.empty())
    problems = arrival.thumbnail.isNull() ? flushfiles({picture.imagefile, picture.thumbfile})
                                          : writethumbnail(arrival.thumbnail, picture.thumbfile);
  // The thumbnail's write flushed the directory, which names the picture too: this finds
  // little left to do, and tells a failure.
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
