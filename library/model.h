// The in-memory library model and the procedures that move it to and from disk.
#pragma once

#include <array>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "library/problems.h"

namespace fotivo {

struct libentry {
  bool islib = false;  // true: a library header; false: an album
  std::string name, comment, dir;
  bool readonly = false;  // for this session only, never stored: nothing of it may be changed
  // The same entry as stored in an index file.
  bool operator==(const libentry& other) const {
    return islib == other.islib && name == other.name && comment == other.comment && dir == other.dir;
  }
};

struct picentry {
  std::string name, comment, imagefile, thumbfile;
  bool operator==(const picentry&) const = default;
};

inline constexpr int libcapacity = 513, piccapacity = 256, rmtcapacity = 257;
inline constexpr const char *libidxname = "/LIBIDX.IDX", *photoidxname = "/PHOTOIDX.IDX",
                            *tempname = "/TEMP", *remoteidxname = "/REMOTE.IDX";

struct Model {
  std::string homedir;
  std::array<libentry, libcapacity> liblist;
  int liblast = -1;
  int curalbum = 0;
  std::string albumdir;
  std::array<picentry, piccapacity + 1> piclist;  // position 0 never used
  int piccount = 0;
  int actlib = 0, actlibhdr = 0;
  std::string libdir;
  std::array<std::string, rmtcapacity> rmtlist;
  int rmtlast = 0;
};

// Creates the main library (index and TEMP directory) when homedir/LIBIDX.IDX does not exist.
// On failure the list stays empty.
Problems createmain(Model& model);
// Appends the records of a library index to liblist; a missing file adds nothing. A damaged
// file, or one that does not fit, loads what can be read and is kept beside itself as
// <file>.damaged.
Problems loadlib(Model& model, const std::string& file);
// Writes the library whose header is at hdr: that entry and the albums up to the next header.
Problems savelib(const Model& model, const std::string& file, int hdr);
// Reads albumdir/PHOTOIDX.IDX into piclist; a missing file gives an empty album. The
// temporaries that a killed save left in the album are removed.
Problems picload(Model& model);
// The names of the files in albumdir that pictures list: their picture files and thumbnails.
std::set<std::string> albumfiles(std::span<const picentry> pictures, const std::string& albumdir);
// Writes piclist to albumdir/PHOTOIDX.IDX, or removes the file when the album has no pictures.
Problems savepic(Model& model);
// Reads homedir/REMOTE.IDX into rmtlist; without the file, rmtlast is 0 and the list unchanged.
Problems remoteload(Model& model);
// Writes rmtlist 0..rmtlast to homedir/REMOTE.IDX; does nothing while rmtlast is 0.
Problems saveremote(const Model& model);

// Creates a library in dir, which must not exist yet: the directory, its TEMP album directory
// and its LIBIDX.IDX with the header {name, comment} and the TEMP album. On failure nothing
// of it is left behind.
Problems createlibrary(const std::string& dir, const std::string& name, const std::string& comment);

// The entries of the library whose header is at hdr, header first.
std::vector<libentry> libraryentries(const Model& model, int hdr);
// Puts entries, the library as its index holds it now, in place of the library whose header is
// at hdr. The positions the program holds (curalbum, actlib, actlibhdr) follow their entries:
// an album by its directory, the header when the entry is gone. False, changing nothing, when
// the list cannot hold the result.
bool replacelibrary(Model& model, int hdr, const std::vector<libentry>& entries);
// The picture list as an album's index holds it now.
void setpictures(Model& model, const std::vector<picentry>& pictures);

// Stores a new known-library entry: the first goes to position 0 and leaves position 1 empty,
// later ones follow at rmtlast + 1. Returns false when the list is full.
bool addremote(Model& model, const std::string& entry);
// The index file of the library that holds position pos.
std::string libraryfile(const Model& model, int pos);
// The last position that belongs to the library whose header is at hdr.
int libraryend(const Model& model, int hdr);
// The header of the library that holds position pos: pos itself for a header. After a camera
// or scanner import the active position names the TEMP album, whose library is meant.
int libraryheader(const Model& model, int pos);

}  // namespace fotivo
