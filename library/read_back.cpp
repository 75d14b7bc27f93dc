#include "library/read_back.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace fotivo {

int readback(const std::string& path, std::string_view data) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat facts {};
  int error = ::fstat(fd, &facts) == 0 ? 0 : errno;
  if (!error && std::size_t(facts.st_size) != data.size()) error = EBADMSG;
  // Clean pages only are dropped: the file's data was flushed before it is read back.
  if (!error) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  std::vector<char> piece(std::size_t(1) << 20);
  std::size_t done = 0;
  while (!error) {
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    if (done + std::size_t(got) > data.size() || std::memcmp(piece.data(), data.data() + done, std::size_t(got)) != 0)
      error = EBADMSG;
    done += std::size_t(got);
  }
  if (!error && done != data.size()) error = EBADMSG;
  ::close(fd);
  return error;
}

}  // namespace fotivo
