#include "library/file_copy.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace fotivo {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a failing close (a full disk on some file systems) is seen.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The copy goes in pieces, each handed to the disk once it is copied, so that the flush at the
// end finds most of the file already written instead of all of it.
constexpr std::size_t piece = std::size_t(4) << 20;

class Writeback {
 public:
  explicit Writeback(int fd) : fd_(fd) {}
  void written(std::size_t bytes) {
    pending_ += bytes;
    if (pending_ < piece) return;
    ::sync_file_range(fd_, off_t(start_), off_t(pending_), SYNC_FILE_RANGE_WRITE);
    start_ += pending_;
    pending_ = 0;
  }

 private:
  int fd_;
  std::size_t start_ = 0, pending_ = 0;
};

// The errors after which copy_file_range cannot serve these two files at all.
bool kernelcopyunsupported(int error) {
  return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL || error == EBADF;
}

// Copies what is left of in to out by reads and writes; errno tells a failure.
bool readwrite(int in, int out, Writeback& writeback) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer.data() + done, std::size_t(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
    }
    writeback.written(std::size_t(got));
  }
}

}  // namespace

std::string copyfilebytes(const std::string& source, const std::string& dest) {
  Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (in.get() < 0 || ::fstat(in.get(), &status) != 0) return std::strerror(errno);
  if (!S_ISREG(status.st_mode)) return S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a regular file";
  Descriptor out(::open(dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, status.st_mode & 07777));
  if (out.get() < 0) return std::strerror(errno);
  if (::ioctl(out.get(), FICLONE, in.get()) != 0) {
    bool copied = false, kernel = true;
    Writeback writeback(out.get());
    for (;;) {
      const ssize_t moved = ::copy_file_range(in.get(), nullptr, out.get(), nullptr, piece, 0);
      if (moved == 0) {
        copied = true;
        break;
      }
      if (moved > 0) {
        writeback.written(std::size_t(moved));
        continue;
      }
      if (errno == EINTR) continue;
      kernel = !kernelcopyunsupported(errno);
      break;
    }
    if (!copied && !kernel) copied = readwrite(in.get(), out.get(), writeback);
    if (!copied) return std::strerror(errno);
  }
  if (::fsync(out.get()) != 0 || !out.close()) return std::strerror(errno);
  return {};
}

}  // namespace fotivo
