#include "import/store_picture.h"

#include <cerrno>
#include <cstring>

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
  AlbumUpdate added = appendpicture(libfile, albumdir, picture);
  if (!added.done) removefiles();
  return added;
}

void StagedFiles::discard() const {
  if (!image.empty()) removefile(image);
  if (!thumb.empty()) removefile(thumb);
}

void StagedFiles::stage(const std::string& albumdir, std::string_view bytes) {
  error = writetemporary(albumdir + "/PICTURE", bytes, image);
}

void StagedFiles::stagethumbnail(const std::string& albumdir, std::string_view bitmap) {
  if (error == 0) error = writetemporary(albumdir + "/THUMBNAIL", bitmap, thumb);
}

AlbumUpdate storestaged(const std::string& libfile, const std::string& albumdir, const Staged& staged) {
  const auto notwritten = [](const std::string& path, int error) -> FileProblem {
    return {path, "The file " + path + " could not be written: " + std::strerror(error) + "."};
  };
  const std::string &image = staged.files.image, &thumb = staged.files.thumb;
  // A failure names the file as the user knows it: its name in the album is found later.
  Problems problems;
  if (staged.files.error)
    problems.push_back(notwritten(image.empty() ? albumdir + "/" + staged.label : importthumbname(albumdir, staged.label),
                                  staged.files.error));
  else
    problems = flushfiles({image, thumb});
  std::string file, thumbnail;  // the names they were given
  const PicturePlace place = [&](picentry& picture) -> Problems {
    Problems failed;
    const auto notplaced = [&](const std::string& path, int error) { failed.push_back(notwritten(path, error)); };
    const NameClaim claim = [&](const std::string& f, const std::string& t) {
      // Another error than a name taken ends the search, told.
      if (const int error = placetemporary(image, f); error) {
        if (error != EEXIST) notplaced(f, error);
        return error != EEXIST;
      }
      if (const int error = placetemporary(thumb, t); error) {
        unplacetemporary(image, f);
        if (error != EEXIST) notplaced(t, error);
        return error != EEXIST;
      }
      file = f;
      thumbnail = t;
      return true;
    };
    if (!staged.name(claim) && failed.empty())
      failed.push_back({albumdir, "No free name for " + staged.label + " could be taken in " + albumdir + "."});
    if (failed.empty()) failed = syncdirectory(albumdir);
    if (!failed.empty()) {
      if (!file.empty()) {
        unplacetemporary(image, file);
        unplacetemporary(thumb, thumbnail);
      }
      file.clear();
      return failed;
    }
    picture.imagefile = file;
    picture.thumbfile = thumbnail;
    return {};
  };
  AlbumUpdate added =
      problems.empty() ? appendfingerprinted(libfile, albumdir, staged.picture, staged.print, staged.origin, place)
                       : refused(std::move(problems));
  // The named files go before the temporaries, so that a kill in between leaves temporaries.
  if (!added.done && !file.empty()) {
    removefile(file);
    removefile(thumbnail);
  }
  staged.files.discard();
  return added;
}

}  // namespace fotivo
