// Changes of the index files that several programs may make at once: each change works on
// the file as it is on disk at that moment, under the file's lock. It reads the file, applies
// its one change to the records and writes them back atomically; what another program wrote
// in between is kept, and nothing is written when the change is refused.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model.h"

namespace fotivo {

template <typename Entry>
struct Update {
  bool done = false;           // the change was made and written
  Problems problems;           // why not, and damage found in the file (kept beside it)
  bool current = false;        // the file could be read: entries are its records now on disk
  std::vector<Entry> entries;
};
using LibraryUpdate = Update<libentry>;
using AlbumUpdate = Update<picentry>;
using RemoteUpdate = Update<std::string>;

// A change edits the records in place; returning problems refuses it and leaves the file as
// it was. A change that refuses leaves the records as it found them.
template <typename Entry>
using Change = std::function<Problems(std::vector<Entry>&)>;

// The library index file (header first, then its albums).
LibraryUpdate updatelibrary(const std::string& file, const Change<libentry>& change);
// albumdir/PHOTOIDX.IDX, while the library index libfile is held shared and still lists an
// album in albumdir: an album that another program deleted is not written to. An album left
// without pictures loses its index file.
AlbumUpdate updatealbum(const std::string& libfile, const std::string& albumdir, const Change<picentry>& change);
// homedir/REMOTE.IDX through a model that holds only the list of known libraries.
RemoteUpdate updateremote(const std::string& homedir, const std::function<Problems(Model&)>& change);

// The records of a library index or of dir/PHOTOIDX.IDX as they are now, for showing them:
// read without the lock, since every write replaces the file whole.
LibraryUpdate readlibrary(const std::string& file);
AlbumUpdate readalbum(const std::string& albumdir);

// Appends one picture record to albumdir/PHOTOIDX.IDX (created when missing). Refused when
// the album already holds piccapacity pictures.
AlbumUpdate appendpicture(const std::string& libfile, const std::string& albumdir, const picentry& picture);
// The change that appendpicture makes to the records of albumdir's index.
Problems addpicture(std::vector<picentry>& pictures, const std::string& albumdir, const picentry& picture);

// Where an entry is in a file's records, by what names it on disk: an album by its
// directory, a picture by its picture file; -1 when it is not there (any more).
int albumposition(const std::vector<libentry>& entries, const std::string& dir);
int pictureposition(const std::vector<picentry>& pictures, const std::string& imagefile);
// What the user is told when the entry to change was deleted by another program meanwhile.
FileProblem albumgone(const std::string& file, const std::string& name);
FileProblem picturegone(const std::string& file, const std::string& name);

}  // namespace fotivo
