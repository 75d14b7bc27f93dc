/*
 * Reads index and settings files whole and parses them into records, keeping a copy of any damaged
 * file beside it before anything can rewrite it. readwholefile takes only regular files within a
 * size bound. parsefile passes those bytes to parsedata, which runs a parser over a RecordReader
 * and calls keepdamaged when the reader logged damage or the parser left records unloaded.
 * keepcopy claims each copy's name with O_EXCL, so no earlier copy is replaced.
 */
#include "library/index_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "library/atomic_file.h"
#include "library/containment.h"
#include "library/file_look.h"

namespace fotivo {

namespace {

const char* kindname(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

FileProblem refused(const std::string& path, const std::string& why) {
  return {path, "The file " + path + " was not read: " + why + ". It was left as it is."};
}

}  // namespace

FileData readwholefile(const std::string& path, std::size_t maxbytes) {
  FileData file;
  // Not blocking: opening a named pipe would otherwise wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // A missing file, or a path through a non-directory, is no failure: exists stays false and no
    // problem is reported.
    if (errno == ENOENT || errno == ENOTDIR) return file;
    file.exists = true;
    file.problems.push_back({path, "The file " + path + " could not be read: " + std::strerror(errno) + "."});
    return file;
  }
  file.exists = true;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    file.problems.push_back({path, "The file " + path + " could not be read: " + std::strerror(errno) + "."});
  } else if (!S_ISREG(status.st_mode)) {
    file.problems.push_back(refused(path, std::string("it is ") + kindname(status.st_mode)));
  } else if (static_cast<std::uint64_t>(status.st_size) > maxbytes) {
    file.problems.push_back(refused(path, "at " + std::to_string(status.st_size) +
                                              " bytes it is larger than such a file can be (" +
                                              std::to_string(maxbytes) + " bytes at most)"));
  }
  char buffer[65536];
  // A problem set above skips the reads; one set inside the loop ends it at its next test.
  while (file.problems.empty()) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      file.problems.push_back({path, "The file " + path + " could not be read: " + std::strerror(errno) + "."});
      break;
    }
    file.data.append(buffer, static_cast<std::size_t>(n));
    // The file grew while it was read.
    if (file.data.size() > maxbytes)
      file.problems.push_back(refused(path, "it grew larger than such a file can be (" +
                                                std::to_string(maxbytes) + " bytes at most) while it was read"));
  }
  // On any problem the caller gets no partial data, only the problems.
  if (!file.problems.empty()) file.data.clear();
  ::close(fd);
  return file;
}

namespace {

// Whether name holds exactly data.
bool holds(const std::string& name, std::string_view data) {
  if (lookat(name).size != static_cast<std::int64_t>(data.size())) return false;
  FileData existing = readwholefile(name, maxindexbytes);
  return existing.problems.empty() && existing.data == data;
}

}  // namespace

KeptCopy keepcopy(const std::string& path, const std::string& suffix, std::string_view data) {
  // With path A.IDX and suffix .damaged, the names tried are A.IDX.damaged, A.IDX.damaged.2,
  // A.IDX.damaged.3 and so on, until one is claimed or already holds data.
  for (unsigned long n = 1;; ++n) {
    std::string name = path + suffix + (n == 1 ? "" : "." + std::to_string(n));
    // Creating the name claims it, so that no copy is replaced, not even one another program
    // made a moment ago.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
      if (holds(name, data)) return {name, {}};
      continue;
    }
    // A name that cannot be made (a read-only medium, a name too long) is written all the same,
    // and the write tells why it failed.
    if (fd >= 0) ::close(fd);
    Problems problems = writefileatomic(name, data);
    // The empty file is removed only when this call created it.
    if (!problems.empty() && fd >= 0) ::unlink(name.c_str());
    return {name, problems};
  }
}

FileProblem keepdamaged(const std::string& path, std::string_view data, const std::string& what,
                        std::string_view done) {
  KeptCopy copy = keepcopy(path, ".damaged", data);
  std::string message = "The file " + path + " " + what + ". " + std::string(done);
  if (copy.problems.empty())
    message += ", and the original file was kept as " + copy.name + ".";
  else
    message += ", but a copy of the original could not be kept: " + copy.problems.front().message;
  return {path, message};
}

std::string damagetext(const RecordReader& reader) {
  std::string text = "is damaged (";
  const auto& damage = reader.damage();
  // At most three damage entries are listed: with four, the last three places read "a; b; c; ...".
  for (std::size_t i = 0; i < damage.size() && i < 3; ++i) text += (i ? "; " : "") + damage[i];
  if (damage.size() > 3) text += "; ...";
  return text + ")";
}

namespace {

using Parse = std::function<std::string(RecordReader&, RecordLoad&)>;

// Lets parse take the records of path's data; parse sets the count and returns what to tell
// when the file was not taken whole for a reason other than damage ("" when it was).
RecordLoad parsedata(const std::string& path, std::string_view data, const Parse& parse) {
  RecordLoad load;
  load.exists = true;
  RecordReader reader(data);
  const std::string unloaded = parse(reader, load);
  // Damage takes precedence over the parser's own message, so each file gives at most one copy and
  // one problem.
  if (!reader.damage().empty())
    load.problems.push_back(keepdamaged(path, data, damagetext(reader)));
  else if (!unloaded.empty())
    load.problems.push_back(keepdamaged(path, data, unloaded));
  return load;
}

// Reads path, a regular file of at most maxbytes, and parses it as parsedata does.
RecordLoad parsefile(const std::string& path, std::size_t maxbytes, const Parse& parse) {
  FileData file = readwholefile(path, maxbytes);
  // No copy is kept for a file that is missing or could not be read, since there is no data to
  // copy.
  if (!file.exists || !file.problems.empty()) {
    RecordLoad load;
    load.exists = file.exists;
    load.problems = std::move(file.problems);
    return load;
  }
  return parsedata(path, file.data, parse);
}

Parse recordsparser(int room, const std::string& overflow,
                    const std::function<void(RecordReader&, int)>& readrecord) {
  return [room, &overflow, &readrecord](RecordReader& reader, RecordLoad& load) {
    while (load.count < room && !reader.atend()) {
      reader.beginrecord();
      // readrecord gets the number of records already taken as the slot to fill; an incomplete
      // record, which the file ends inside, does not advance it.
      readrecord(reader, load.count);
      if (!reader.incomplete()) ++load.count;
    }
    // Leaving the loop before the end means room was used up: with room 256 and 300 records, 256
    // are taken and overflow is returned.
    return reader.atend() ? std::string() : overflow;
  };
}

}  // namespace

RecordLoad loadrecords(const std::string& path, int room, const std::string& overflow,
                       const std::function<void(RecordReader&, int)>& readrecord) {
  // When outsidelink reports a problem, the file is not read: it counts as existing, with no
  // records and that problem alone.
  if (std::optional<FileProblem> link = outsidelink(path)) return {true, 0, {*link}};
  return parsefile(path, maxindexbytes, recordsparser(room, overflow, readrecord));
}

RecordLoad parserecords(const std::string& path, std::string_view data, int room, const std::string& overflow,
                        const std::function<void(RecordReader&, int)>& readrecord) {
  return parsedata(path, data, recordsparser(room, overflow, readrecord));
}

RecordLoad loadsettings(const std::string& path,
                        const std::function<void(RecordReader&)>& readfields) {
  return parsefile(path, maxsettingsbytes, [&](RecordReader& reader, RecordLoad& load) {
    if (reader.atend()) {
      // An empty settings file counts as damage, so it is reported and kept like any other damaged
      // one.
      reader.adddamage("the file is empty");
    } else {
      reader.beginrecord();
      readfields(reader);
      // count is 1 only when the first record was read whole.
      load.count = reader.incomplete() ? 0 : 1;
    }
    return std::string();
  });
}

}  // namespace fotivo
