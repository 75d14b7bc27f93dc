#include "library/read_back.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "library/sha256.h"

namespace fotivo {

namespace {

// Reads the file at path back from the disk, handing each piece to take, which answers false
// at a difference: 0, EBADMSG for a difference or another size than size, or the error number.
int readpieces(const std::string& path, std::size_t size, const std::function<bool(std::string_view)>& take) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat facts {};
  int error = ::fstat(fd, &facts) == 0 ? 0 : errno;
  if (!error && std::size_t(facts.st_size) != size) error = EBADMSG;
  // Clean pages only are dropped: the file's data was flushed before it is read back.
  if (!error) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  std::vector<char> piece(std::size_t(1) << 20);
  std::size_t done = 0;
  while (!error) {
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    if (done + std::size_t(got) > size || !take(std::string_view(piece.data(), std::size_t(got)))) error = EBADMSG;
    done += std::size_t(got);
  }
  if (!error && done != size) error = EBADMSG;
  ::close(fd);
  return error;
}

}  // namespace

int readback(const std::string& path, std::string_view data) {
  std::size_t done = 0;
  return readpieces(path, data.size(), [&](std::string_view piece) {
    const bool same = std::memcmp(piece.data(), data.data() + done, piece.size()) == 0;
    done += piece.size();
    return same;
  });
}

int readback(const std::string& path, const Fingerprint& print) {
  if (print.size < 0) return EBADMSG;
  Sha256 hash;
  const int error = readpieces(path, std::size_t(print.size), [&](std::string_view piece) {
    hash.add(piece);
    return true;
  });
  return error ? error : hash.hex() == print.sha256 ? 0 : EBADMSG;
}

}  // namespace fotivo
