/*
 * Carries out each command that edits an index as a Change run under the index locks: adding,
 * renaming and deleting albums in the library index, and editing or deleting pictures in an album
 * index. Files are deleted inside the change lambda, so it happens while the index is locked and
 * before the new index is written. What a lambda gathers (a created directory, removal problems,
 * kept and outside names) leaves it through captured variables and is acted on after the update
 * returns. picturefiles decides which files belong to a picture, checking the rest of the album so
 * that a file another picture lists is not taken as a companion.
 */
#include "library/library_changes.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "library/atomic_file.h"
#include "library/containment.h"
#include "library/directory.h"
#include "library/fingerprints.h"
#include "library/index_file.h"
#include "library/index_lock.h"
#include "library/names.h"
#include "library/paths.h"

namespace fotivo {

namespace fs = std::filesystem;

namespace {

// Appended to directory-listing problems, so a failed listing says that nothing was deleted.
constexpr std::string_view notdeleted = " The album was not deleted and its files were left as they were.";

}  // namespace

namespace {

bool present(const std::string& path) {
  std::error_code error;
  // A stat error counts as absent.
  return fs::is_regular_file(path, error);
}

bool othersfile(const std::string& file, std::span<const picentry> album) {
  // True when any picture of album lists file as its own picture file.
  return std::any_of(album.begin(), album.end(), [&](const picentry& entry) { return entry.imagefile == file; });
}

}  // namespace

std::string motionpath(const std::string& imagefile) {
  const std::string motion = withextension(imagefile, "MOV");
  // When the MOV path equals the picture's own path, the picture is itself the motion file and ""
  // is returned; so is it when no regular file is there.
  return motion != imagefile && present(motion) ? motion : std::string();
}

std::vector<std::string> picturefiles(const picentry& picture, std::span<const picentry> album) {
  // Picture and thumbnail are always listed, whether they exist or not.
  std::vector<std::string> files{picture.imagefile, picture.thumbfile};
  const std::string copy = withextension(picture.imagefile, "JPG");
  // A companion path is taken without checking presence or ownership. Failing that, the JPG copy
  // counts only when it does not end in the picture's own last four characters: "A/B.JPG" yields
  // copy "A/B.JPG", which does, so it is skipped. It must also exist and not be another picture's
  // file. min guards names shorter than four characters.
  if (companionpath(picture.imagefile) != picture.imagefile)
    files.push_back(companionpath(picture.imagefile));
  else if (!copy.ends_with(std::string_view(picture.imagefile).substr(picture.imagefile.size() - std::min<std::size_t>(4, picture.imagefile.size()))) &&
           present(copy) && !othersfile(copy, album))
    files.push_back(copy);
  // A motion file that another picture lists as its own stays with that picture.
  if (const std::string motion = motionpath(picture.imagefile); !motion.empty() && !othersfile(motion, album))
    files.push_back(motion);
  // The sidecar other programs and this one keep beside the picture goes where the picture goes.
  if (const std::string sidecar = picture.imagefile + ".xmp"; present(sidecar)) files.push_back(sidecar);
  // Order: picture, thumbnail, companion or copy, motion, sidecar.
  return files;
}

LibraryUpdate addalbum(const std::string& libfile, const libentry& album) {
  bool created = false;
  LibraryUpdate update = updatelibrary(libfile, [&](std::vector<libentry>& entries) -> Problems {
    // Scans only the albums of the first library, stopping at the next header; names compare after
    // rtrimmed.
    for (std::size_t p = 1; p < entries.size() && !entries[p].islib; ++p)
      if (rtrimmed(entries[p].name) == rtrimmed(album.name))
        return {{libfile, "The library " + libfile + " already lists an album named " + album.name +
                              ". No album was added."}};
    // Empty entries would leave no header to insert after.
    if (entries.empty() || entries.size() >= static_cast<std::size_t>(libcapacity))
      return {{libfile, "The library " + libfile + " cannot take another album. No album was added."}};
    std::error_code error;
    // An existing directory is refused rather than adopted. When create_directory fails without an
    // error_code, the fallback text explains why.
    if (fs::exists(album.dir, error) || !fs::create_directory(album.dir, error))
      return {{album.dir, "The album directory " + album.dir + " could not be created: " +
                              (error ? error.message() : std::string("a file or directory of that name exists")) +
                              ". No album was added."}};
    // Marks that this call made the directory, so only it is cleaned up.
    created = true;
    // New albums go right after the header, ahead of older ones.
    entries.insert(entries.begin() + 1, album);
    return {};
  });
  if (created && !update.done) {
    std::error_code error;
    // Reached only when the library write failed after creation. fs::remove deletes just an empty
    // directory, and its error is ignored.
    fs::remove(album.dir, error);
  }
  return update;
}

LibraryUpdate editalbum(const std::string& libfile, const std::string& dir, const std::string& name,
                        const std::string& comment) {
  return updatelibrary(libfile, [&](std::vector<libentry>& entries) -> Problems {
    // Found again by directory, since other programs may have shifted positions.
    const int p = albumposition(entries, dir);
    if (p < 0) return {albumgone(libfile, name)};
    entries[p].name = name;
    entries[p].comment = comment;
    return {};
  });
}

namespace {

// Deletes the files of dir that its album's index lists, the index and its lock file last.
// A file that cannot be deleted stops it: the index then keeps the pictures whose files are
// still there. Everything else in dir is the user's and is added to kept; files the album
// names outside dir are never its own to delete and go to outside.
Problems deletelisted(const std::string& dir, AlbumDeletion& deletion) {
  const std::string index = dir + photoidxname;
  // Taken while deletealbum holds the library exclusively: library first, then album, the same
  // order as updatealbum.
  IndexLock lock(index, IndexLock::Mode::exclusive);
  if (!lock.held()) return lock.problems();
  // Listing and reading the index come before any deletion, so a failure here removes nothing.
  const DirectoryListing listing = listdirectory(dir, notdeleted);
  if (!listing.problems.empty()) return listing.problems;
  FileData data = readwholefile(index, maxindexbytes);
  if (!data.problems.empty()) return data.problems;
  // A damaged index lists what could be read; its copy stays in the directory, kept.
  Model album;
  album.albumdir = dir;
  picload(album);
  Problems problems;
  std::error_code error;

  // The index, its lock file and the fingerprints file count as the album's own, so they are not
  // reported as kept.
  std::set<fs::path> listed{fs::path(index), fs::path(lockpath(index)), fs::path(dir + fingerprintsname)};
  for (int p = 1; p <= album.piccount; ++p)
    for (const std::string& file :
         picturefiles(album.piclist[p], std::span(album.piclist).subspan(1, std::size_t(album.piccount)))) {
      // Files inside dir are compared normalized. symlink_status lets a dangling link outside
      // still be reported, and each outside name is recorded once.
      if (fileinside(file, dir))
        listed.insert(fs::path(file).lexically_normal());
      else if (fs::exists(fs::symlink_status(file, error)) &&
               std::find(deletion.outside.begin(), deletion.outside.end(), file) == deletion.outside.end())
        deletion.outside.push_back(file);
    }
  for (const DirectoryEntry& file : listing.entries) {
    const fs::path path = (fs::path(dir) / file.name).lexically_normal();
    // Directories and unlisted names are the user's. The index and lock file are skipped here so
    // that they go last.
    if (!listed.count(path) || file.kind == PathKind::directory)
      deletion.kept.push_back(file.name);
    else if (path != fs::path(index) && path != fs::path(lockpath(index)))
      for (FileProblem& problem : removefile(path.string())) problems.push_back(std::move(problem));
  }
  if (problems.empty()) {
    // The lock file goes only after the index is gone, and its own removal problems are ignored. A
    // waiter whose lock file vanished fails samefile and retries on a new one.
    problems = removefile(index);
    if (problems.empty()) removefile(lockpath(index));
    return problems;
  }
  int left = 0;
  for (int p = 1; p <= album.piccount; ++p)
    if (fs::exists(album.piclist[p].imagefile, error)) album.piclist[++left] = album.piclist[p];
  album.piccount = left;
  // With no pictures left, savepic removes the index instead.
  for (FileProblem& problem : savepic(album)) problems.push_back(std::move(problem));
  problems.push_back({dir, "The album in " + dir + " was not deleted; it keeps the pictures still there."});
  return problems;
}

}  // namespace

AlbumDeletion deletealbum(const std::string& libfile, const std::string& dir) {
  AlbumDeletion deletion;
  // Only the LibraryUpdate part is assigned, so the kept and outside names the lambda filled
  // survive.
  static_cast<LibraryUpdate&>(deletion) = updatelibrary(libfile, [&](std::vector<libentry>& entries) -> Problems {
    const int p = albumposition(entries, dir);
    if (p < 0) return {albumgone(libfile, dir)};
    // A directory that leads out of the library is not the album's own: nothing in it is deleted.
    const std::string libdir = entries.front().dir;
    Problems problems;
    if (directoryinside(dir, libdir)) {
      problems = deletelisted(dir, deletion);
    } else {
      // Every name is kept, which also stops the directory from being removed below.
      DirectoryListing listing = listdirectory(dir, notdeleted);
      problems = std::move(listing.problems);
      for (const DirectoryEntry& file : listing.entries) deletion.kept.push_back(file.name);
    }
    // Any problem refuses the change, so the library still lists the album.
    if (!problems.empty()) return problems;
    entries.erase(entries.begin() + p);
    return {};
  });
  std::error_code error;
  // Only after a successful write with nothing kept; fs::remove fails on a non-empty directory,
  // and the error is ignored.
  if (deletion.done && deletion.kept.empty()) fs::remove(dir, error);
  return deletion;
}

AlbumUpdate editpicture(const std::string& libfile, const std::string& albumdir, const picentry& picture,
                        const std::string& comment) {
  return updatealbum(libfile, albumdir, [&](std::vector<picentry>& pictures) -> Problems {
    const int p = pictureposition(pictures, picture.imagefile);
    if (p < 0) return {picturegone(albumdir + photoidxname, picture.name)};
    pictures[p].comment = comment;
    return {};
  });
}

AlbumUpdate deletepicture(const std::string& libfile, const std::string& albumdir, const picentry& picture) {
  Problems removal;
  AlbumUpdate update = updatealbum(libfile, albumdir, [&](std::vector<picentry>& pictures) -> Problems {
    const int p = pictureposition(pictures, picture.imagefile);
    if (p < 0) return {picturegone(albumdir + photoidxname, picture.name)};
    // Only files inside the album's directory are deleted; the record of a picture outside it
    // goes, and the file stays.
    const std::string libdir = fs::path(libfile).parent_path().string();
    const bool owndir = directoryinside(albumdir, libdir);
    const auto deletable = [&](const std::string& file) { return owndir && fileinside(file, albumdir); };
    std::error_code error;
    // Checked against the album as it is now, so another picture's copy or motion file is left
    // alone.
    for (const std::string& file : picturefiles(picture, pictures)) {
      if (deletable(file))
        for (FileProblem& problem : removefile(file)) removal.push_back(std::move(problem));
      else if (fs::exists(fs::symlink_status(file, error)))
        removal.push_back({file, "The file " + file + " lies outside the album's directory " + albumdir +
                                     ". It was not deleted; only the picture's record is removed from the album."});
    }
    // Files already gone do not keep the record; a picture file that is still there does.
    if (deletable(picture.imagefile) && fs::exists(picture.imagefile, error)) return removal;
    pictures.erase(pictures.begin() + p);
    return {};
  });
  if (update.done)
    for (FileProblem& problem : removal) update.problems.push_back(std::move(problem));
  return update;
}

}  // namespace fotivo
