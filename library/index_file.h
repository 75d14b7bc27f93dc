// Loading of the record files shared by the index and settings readers: a missing file is no
// failure, a damaged one loads what can be read and is kept beside itself for the user.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "library/problems.h"
#include "record_reader.h"

namespace fotivo {

struct FileData {
  bool exists = false;
  std::string data;
  Problems problems;  // the file is there but could not be read
};

// Largest files the readers take. No index the program writes comes near its bound (513
// records of a few hundred bytes); a larger file is not one of ours, or is damaged beyond use.
inline constexpr std::size_t maxindexbytes = 1 << 20, maxsettingsbytes = 64 << 10;

// Reads a regular file of at most maxbytes. Anything else that path names (a named pipe, a
// device, a directory) or a larger file is refused with a problem and left as it is.
FileData readwholefile(const std::string& path, std::size_t maxbytes);

struct KeptCopy {
  std::string name;
  Problems problems;  // the copy could not be written
};
// Writes a copy of data beside path as path + suffix, or with ".2", ".3", ... added when that
// name is taken: a file already there is never replaced, however many there are. A copy of the
// same data already there is reused.
KeptCopy keepcopy(const std::string& path, const std::string& suffix, std::string_view data);
// Tells the user that path was not taken whole (what: "is damaged (line 3: ...)"; done: what
// was made of it) and keeps a copy of the original data beside it as <path>.damaged (or
// .damaged.2, ...), before anything rewrites it.
FileProblem keepdamaged(const std::string& path, std::string_view data, const std::string& what,
                        std::string_view done = "What could be read was loaded");
// "is damaged (line 3: ...; line 7: ...)" from a reader's list of damage.
std::string damagetext(const RecordReader& reader);

struct RecordLoad {
  bool exists = false;
  int count = 0;  // records taken
  Problems problems;
};

// Reads records until the end of the file, calling readrecord(reader, n) for record n while
// fewer than room were taken. A record the file ends inside is not counted. When records
// remain after room is used up, overflow (e.g. "holds more pictures than an album can keep
// (256)") is reported.
RecordLoad loadrecords(const std::string& path, int room, const std::string& overflow,
                       const std::function<void(RecordReader&, int)>& readrecord);

// The same for data already read from path.
RecordLoad parserecords(const std::string& path, std::string_view data, int room, const std::string& overflow,
                        const std::function<void(RecordReader&, int)>& readrecord);

// Reads the first record of a settings file through readfields; what follows it is ignored.
// An empty or damaged file is reported and kept as <path>.damaged.
RecordLoad loadsettings(const std::string& path,
                        const std::function<void(RecordReader&)>& readfields);

}  // namespace fotivo
