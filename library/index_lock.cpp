/*
 * Takes a cross-process lock on an index file by opening a hidden lock file beside it and placing
 * an open-file-description read or write lock on it, retrying without blocking until a deadline.
 * The wait is one process-wide atomic setting, read once by each constructor. The lock lasts as
 * long as the descriptor kept in the object, and the destructor releases it. Failures become
 * problems rather than exceptions, so callers check held() before touching the index.
 */
#include "library/index_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

namespace fotivo {

namespace {

// Milliseconds used by every IndexLock built afterwards; atomic so that setlockwait and a
// constructor on another thread do not race.
std::atomic<long long> lockwaitms{5000};

// True only when the descriptor and what the path names now share device and inode; a failed stat
// on either side counts as different.
bool samefile(int fd, const std::string& path) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

// "a/b/LIB.IDX" gives "a/b/.LIB.IDX.lock"; a bare "LIB.IDX" gives ".LIB.IDX.lock".
std::string lockpath(const std::string& indexpath) {
  const auto slash = indexpath.rfind('/');
  if (slash == std::string::npos) return "." + indexpath + ".lock";
  return indexpath.substr(0, slash + 1) + "." + indexpath.substr(slash + 1) + ".lock";
}

void setlockwait(std::chrono::milliseconds wait) { lockwaitms = wait.count(); }

IndexLock::IndexLock(const std::string& indexpath, Mode mode) {
  using clock = std::chrono::steady_clock;
  const std::string path = lockpath(indexpath);
  // Fixed once before the first attempt, so every reopen and retry shares one budget.
  const auto deadline = clock::now() + std::chrono::milliseconds(lockwaitms.load());
  auto pause = std::chrono::microseconds(500);
  const auto unlockable = [&](int error) {
    problems_.push_back({indexpath, "The file " + indexpath + " could not be locked for the change (" + path + ": " +
                                        std::strerror(error) + "). Nothing was changed."});
  };
  for (;;) {
    // A link planted under the lock file's name is not followed, and a pipe does not block.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    // An open failure, such as ELOOP for a symlink refused by O_NOFOLLOW, is reported at once and
    // not retried.
    if (fd < 0) {
      unlockable(errno);
      return;
    }
    // Zeroed, so l_start and l_len are 0 (the whole file at any length), and l_pid is 0, as OFD
    // locks require.
    struct flock range {};
    range.l_type = mode == Mode::shared ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    // F_OFD_SETLK never waits: a conflicting lock fails with EAGAIN or EACCES.
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) {
      // A lock file removed with its album while we waited locks nothing: take the new one.
      if (samefile(fd, path)) {
        fd_ = fd;
        return;
      }
      ::close(fd);
      // Reopens at once, without sleeping or checking the deadline.
      continue;
    }
    const int error = errno;
    ::close(fd);
    // Only contention and interrupts are retried; any other error ends the attempt.
    if (error != EAGAIN && error != EACCES && error != EINTR) {
      unlockable(error);
      return;
    }
    if (clock::now() >= deadline) {
      problems_.push_back({indexpath, "The library is busy: another program is changing " + indexpath +
                                          ". Nothing was changed; please try again."});
      return;
    }
    std::this_thread::sleep_for(pause);
    // Backoff doubles from 500 µs (1000, 2000, … 16000) and then stays at 20000 µs.
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
}

IndexLock::~IndexLock() {
  // Closing the descriptor releases the OFD lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace fotivo
