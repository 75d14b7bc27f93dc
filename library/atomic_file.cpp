#include "library/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "library/containment.h"
#include "library/directory.h"

namespace fotivo {

namespace {

std::string reason(int error) { return std::strerror(error); }

FileProblem writeproblem(const std::string& path, int error, bool existed, const WriteOptions& options) {
  std::string message = "The " + std::string(options.noun) + " " + path + " could not be written: " + reason(error) + ".";
  if (!options.kept.empty())
    message += options.kept;
  else if (existed)
    message += " The previous file was left unchanged.";
  return {path, message};
}

std::string directoryof(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Large data goes in pieces of 64 KB: one write of many megabytes makes the kernel take its
// page cache in large blocks, which on some systems (a virtual machine that hands free memory
// back to its host) costs five to ten times as long as the same data in pieces.
constexpr std::size_t writepiece = 64 << 10;

bool writeall(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), std::min(data.size(), writepiece));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

FileProblem notondisk(const std::string& path, int error) {
  return {path, "The file " + path + " could not be written to disk: " + reason(error) +
                    ". It was not added to the album's index."};
}

// fsync of a file or directory opened for reading; the error number, 0 when it went well.
int syncpath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

// Flushes the data of path; false when it is not there or could not be flushed, which problems
// then tells. A file system that cannot flush (EINVAL) counts as flushed.
bool flushed(const std::string& path, Problems& problems) {
  const int error = syncpath(path, 0);
  if (error && error != ENOENT && error != EINVAL) problems.push_back(notondisk(path, error));
  return !error || error == EINVAL;
}

std::string temporaryname(const std::string& target, unsigned n) {
  return directoryof(target) + "/." + target.substr(target.rfind('/') + 1) + ".tmp" + std::to_string(::getpid()) +
         "-" + std::to_string(n);
}

// The process id of a name that temporaryname made, or 0.
pid_t temporaryowner(std::string_view name) {
  const auto tmp = name.rfind(".tmp");
  if (!name.starts_with('.') || tmp == std::string_view::npos || tmp < 2) return 0;
  const std::string_view number = name.substr(tmp + 4);
  const auto dash = number.find('-');
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (dash == std::string_view::npos || !digits(number.substr(0, dash)) || !digits(number.substr(dash + 1)))
    return 0;
  return static_cast<pid_t>(std::stol(std::string(number.substr(0, dash))));
}

bool alive(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH; }

// Writes data to a new temporary beside target, flushed when flush says, with mode when one is
// given: 0 with its path in temp, or the error number, the temporary gone.
// A new temporary beside target, open for writing: its descriptor, or -1 with errno set.
int createtemp(const std::string& target, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = temporaryname(target, counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

int writetemp(const std::string& target, std::string_view data, const mode_t* mode, bool flush, std::string& temp) {
  const int fd = createtemp(target, temp);
  if (fd < 0) return errno;
  int error = 0;
  if (mode && ::fchmod(fd, *mode) != 0) error = errno;
  if (!error && !writeall(fd, data)) error = errno;
  if (!error && flush && ::fsync(fd) != 0) error = errno;
  // Otherwise the disk starts on the data now, so that the caller's flush finds little left.
  if (!error && !flush) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  if (::close(fd) != 0 && !error) error = errno;
  if (error) ::unlink(temp.c_str());
  return error;
}

}  // namespace

Problems writefileatomic(const std::string& path, std::string_view data, const WriteOptions& options) {
  // A link is kept: the file it points to is the one replaced, but only within the link's
  // own directory. A link that leads elsewhere is never written through.
  if (std::optional<FileProblem> link = outsidelink(path)) return {*link};
  std::error_code linkerror;
  const std::string target = std::filesystem::is_symlink(path, linkerror)
                                 ? std::filesystem::weakly_canonical(path, linkerror).string()
                                 : path;
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) return {writeproblem(path, EISDIR, false, options)};

  // A name of our own beside the target, so the rename stays within one file system.
  const mode_t mode = options.mode >= 0 ? static_cast<mode_t>(options.mode) : old.st_mode & 07777;
  std::string temp;
  int error = writetemp(target, data, existed || options.mode >= 0 ? &mode : nullptr, options.flushed, temp);
  if (!error && ::rename(temp.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(temp.c_str());
  }
  if (error) return {writeproblem(path, error, existed, options)};
  // Make the rename itself durable; a failure here no longer endangers either version.
  if (options.flushed) syncpath(directoryof(target), O_DIRECTORY);
  return {};
}

int writetemporary(const std::string& target, std::string_view data, std::string& temp) {
  const int error = writetemp(target, data, nullptr, false, temp);
  if (error) temp.clear();
  return error;
}

int writetemporary(const std::string& target, const std::function<std::optional<std::string_view>()>& next,
                   std::string& temp) {
  const int fd = createtemp(target, temp);
  if (fd < 0) {
    temp.clear();
    return errno;
  }
  int error = 0;
  for (off_t written = 0; !error;) {
    const std::optional<std::string_view> piece = next();
    if (!piece) error = ECANCELED;
    if (error || piece->empty()) break;
    if (!writeall(fd, *piece)) error = errno;
    // The disk takes each piece while the next is read.
    ::sync_file_range(fd, written, off_t(piece->size()), SYNC_FILE_RANGE_WRITE);
    written += off_t(piece->size());
  }
  if (::close(fd) != 0 && !error) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    temp.clear();
  }
  return error;
}

int placetemporary(const std::string& temp, const std::string& target) {
  if (::link(temp.c_str(), target.c_str()) == 0) return 0;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // Neither links nor an exclusive rename: the name is looked at first.
  struct stat there {};
  if (::lstat(target.c_str(), &there) == 0) return EEXIST;
  return ::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
}

void unplacetemporary(const std::string& temp, const std::string& target) {
  struct stat status {};
  if (::lstat(temp.c_str(), &status) == 0)
    ::unlink(target.c_str());
  else
    ::rename(target.c_str(), temp.c_str());
}

Problems syncfiles(std::initializer_list<std::string> paths) {
  Problems problems;
  std::vector<std::string> dirs;
  for (const std::string& path : paths)
    if (flushed(path, problems) && std::find(dirs.begin(), dirs.end(), directoryof(path)) == dirs.end()) {
      dirs.push_back(directoryof(path));
      for (FileProblem& problem : syncdirectory(dirs.back())) problems.push_back(std::move(problem));
    }
  return problems;
}

int flushfile(const std::string& path) {
  const int error = syncpath(path, 0);
  return error == EINVAL ? 0 : error;
}

Problems flushfiles(std::initializer_list<std::string> paths) {
  Problems problems;
  std::vector<std::string> done;
  for (const std::string& path : paths)
    if (std::find(done.begin(), done.end(), path) == done.end()) {
      done.push_back(path);
      flushed(path, problems);
    }
  return problems;
}

Problems syncdirectory(const std::string& dir) {
  if (const int error = syncpath(dir, O_DIRECTORY); error && error != EINVAL)
    return {{dir, "The directory " + dir + " could not be written to disk: " + reason(error) +
                      ". Its new files were not added to the album's index."}};
  return {};
}

namespace {

// recorded: nullptr when the files an index lists are not known.
void removestale(const std::string& dir, const std::set<std::string>* recorded) {
  const std::time_t old = std::time(nullptr) - staletemporaryage;
  // Only the names are read (no look at each file of a large album): the few of a temporary's
  // form are then looked at.
  const auto names = listnames(dir);
  if (!names) return;
  const auto look = [&](const std::string& name, struct stat& status) {
    return ::lstat((dir + "/" + name).c_str(), &status) == 0;
  };
  for (const ListedName& listed : *names) {
    const pid_t owner = temporaryowner(listed.name);
    struct stat status {};
    if (owner <= 0 || !look(listed.name, status) || !S_ISREG(status.st_mode) || status.st_mtime > old || alive(owner))
      continue;
    if (status.st_nlink > 1) {
      if (!recorded) continue;
      // Its other names were placed by a process killed before the index listed them, or
      // after: only those the index does not list go.
      for (const ListedName& other : *names) {
        struct stat twin {};
        if (other.name != listed.name && !recorded->count(other.name) && look(other.name, twin) &&
            twin.st_dev == status.st_dev && twin.st_ino == status.st_ino)
          ::unlink((dir + "/" + other.name).c_str());
      }
    }
    ::unlink((dir + "/" + listed.name).c_str());
  }
}

}  // namespace

void removestaletemporaries(const std::string& dir) { removestale(dir, nullptr); }

void removestaletemporaries(const std::string& dir, const std::set<std::string>& recorded) {
  removestale(dir, &recorded);
}

Problems removefile(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  // A read-only medium says so before it looks for the file: one already gone is no failure
  // there either.
  std::error_code looked;
  if (error && std::filesystem::symlink_status(path, looked).type() != std::filesystem::file_type::not_found)
    return {{path, "The file " + path + " could not be removed: " + error.message() + "."}};
  return {};
}

}  // namespace fotivo
