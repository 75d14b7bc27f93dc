#include "import/store_picture.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "albums/picture_files.h"
#include "library/atomic_file.h"
#include "library/paths.h"
#include "library/read_back.h"
#include "library/sha256.h"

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

void StagedFiles::flush() {
  if (whole()) imageerror = flushfile(image);
  if (whole() && !copy.empty()) copyerror = flushfile(copy);
  if (whole() && !motion.empty()) motionerror = flushfile(motion);
  if (whole()) thumberror = flushfile(thumb);
}

void StagedFiles::check(std::string_view bytes, std::string_view copybytes, std::string_view motionbytes) {
  if (whole()) imageerror = readback(image, bytes);
  if (whole() && !copy.empty()) copyerror = readback(copy, copybytes);
  if (whole() && !motion.empty()) motionerror = readback(motion, motionbytes);
}

void StagedFiles::check(const Fingerprint& print) {
  if (whole()) imageerror = readback(image, print);
}

void StagedFiles::discard() const {
  for (const std::string* file : {&image, &copy, &motion, &thumb})
    if (!file->empty()) removefile(*file);
}

void StagedFiles::stage(const std::string& albumdir, std::string_view bytes) {
  imageerror = writetemporary(albumdir + "/PICTURE", bytes, image);
}

bool StagedFiles::stage(const std::string& albumdir, Pieces& pieces, Fingerprint& print, std::string& why) {
  // Pieces large enough that the camera's or the disk's every call carries much, small enough
  // that a clip of gigabytes takes little memory.
  std::vector<char> room(std::size_t(8) << 20);
  Sha256 hash;
  std::int64_t size = 0;
  bool unread = false;
  imageerror = writetemporary(
      albumdir + "/PICTURE",
      [&]() -> std::optional<std::string_view> {
        const std::int64_t got = pieces.read(room, why);
        if (got < 0) {
          unread = true;
          return std::nullopt;
        }
        const std::string_view piece(room.data(), std::size_t(got));
        hash.add(piece);
        size += got;
        return piece;
      },
      image);
  if (unread) {
    imageerror = 0;
    return false;
  }
  print = {size, hash.hex()};
  return true;
}

void StagedFiles::stagecopy(const std::string& albumdir, std::string_view bytes) {
  if (whole()) copyerror = writetemporary(albumdir + "/COPY", bytes, copy);
}

void StagedFiles::stagemotion(const std::string& albumdir, std::string_view bytes) {
  if (whole()) motionerror = writetemporary(albumdir + "/MOTION", bytes, motion);
}

void StagedFiles::stagethumbnail(const std::string& albumdir, std::string_view bitmap) {
  if (whole()) thumberror = writetemporary(albumdir + "/THUMBNAIL", bitmap, thumb);
}

namespace {

// A picture's file, its thumbnail, its copy and its motion ("" without them).
struct Named {
  std::string file, thumb, copy, motion;
};
using Names = std::vector<Named>;

FileProblem notwritten(const std::string& path, int error) {
  if (error == EBADMSG)
    return {path, "The file " + path + " read back from the disk was not what was written to it."};
  return {path, "The file " + path + " could not be written: " + std::strerror(error) + "."};
}

// Gives the staged pictures their names in albumdir, in turn, each through its source's rule;
// named holds the names given. The first failure ends it, told.
Problems namegroup(const std::string& albumdir, const std::vector<Staged>& group, Names& named) {
  Problems failed;
  for (std::size_t k = 0; k < group.size() && failed.empty(); ++k) {
    const StagedFiles& files = group[k].files;
    const NameClaim claim = [&](const std::string& f, const std::string& t) {
      const std::string c = files.copy.empty() ? std::string() : withextension(f, "JPG");
      const std::string m = files.motion.empty() ? std::string() : withextension(f, "MOV");
      const std::pair<const std::string*, const std::string*> places[] = {
          {&files.image, &f}, {&files.thumb, &t}, {&files.copy, &c}, {&files.motion, &m}};
      for (std::size_t p = 0; p < std::size(places); ++p) {
        const auto& [temp, name] = places[p];
        if (temp->empty()) continue;
        // Another error than a name taken ends the search, told.
        if (const int error = placetemporary(*temp, *name); error) {
          for (std::size_t q = 0; q < p; ++q)
            if (!places[q].first->empty()) unplacetemporary(*places[q].first, *places[q].second);
          if (error != EEXIST) failed.push_back(notwritten(*name, error));
          return error != EEXIST;
        }
      }
      named.push_back({f, t, c, m});
      return true;
    };
    const bool taken = group[k].name(claim);
    if (failed.empty() && (!taken || named.size() != k + 1))
      failed.push_back({albumdir, "No free name for " + group[k].label + " could be taken in " + albumdir + "."});
  }
  return failed;
}

// Takes back the names that namegroup gave.
void unnamegroup(const std::vector<Staged>& group, Names& named) {
  for (std::size_t k = 0; k < named.size(); ++k) {
    unplacetemporary(group[k].files.image, named[k].file);
    unplacetemporary(group[k].files.thumb, named[k].thumb);
    if (!named[k].copy.empty()) unplacetemporary(group[k].files.copy, named[k].copy);
    if (!named[k].motion.empty()) unplacetemporary(group[k].files.motion, named[k].motion);
  }
  named.clear();
}

}  // namespace

AlbumUpdate storestaged(const std::string& libfile, const std::string& albumdir, const std::vector<Staged>& group) {
  // A failure names the file as the user knows it: its name in the album is found later.
  Problems problems;
  for (const Staged& staged : group) {
    if (staged.files.imageerror) problems.push_back(notwritten(albumdir + "/" + staged.label, staged.files.imageerror));
    if (staged.files.copyerror)
      problems.push_back(notwritten(withextension(albumdir + "/" + staged.label, "JPG"), staged.files.copyerror));
    if (staged.files.motionerror)
      problems.push_back(notwritten(withextension(albumdir + "/" + staged.label, "MOV"), staged.files.motionerror));
    if (staged.files.thumberror)
      problems.push_back(notwritten(importthumbname(albumdir, staged.label), staged.files.thumberror));
  }
  Names named;
  const PicturesPlace place = [&](std::span<picentry> pictures) -> Problems {
    Problems failed = namegroup(albumdir, group, named);
    if (failed.empty()) failed = syncdirectory(albumdir);
    if (!failed.empty()) {
      unnamegroup(group, named);
      return failed;
    }
    for (std::size_t k = 0; k < group.size(); ++k) {
      pictures[k].imagefile = named[k].file;
      pictures[k].thumbfile = named[k].thumb;
    }
    return {};
  };
  std::vector<NewPicture> pictures;
  for (const Staged& staged : group) pictures.push_back({staged.picture, staged.print, staged.origin});
  AlbumUpdate added =
      problems.empty() ? appendfingerprinted(libfile, albumdir, pictures, place) : refused(std::move(problems));
  // The named files go before the temporaries, so that a kill in between leaves temporaries.
  if (!added.done)
    for (const Named& files : named)
      for (const std::string* file : {&files.file, &files.thumb, &files.copy, &files.motion})
        if (!file->empty()) removefile(*file);
  for (const Staged& staged : group) staged.files.discard();
  return added;
}

}  // namespace fotivo
