/*
 * Reads a folder camera's files straight from disk with POSIX calls: listing regular files, giving
 * size and modification time, reading whole or in part, and deleting. Each call answers a code
 * from codes.h. Errors map by one rule: a vanished file or device counts as the camera gone, out
 * of memory as MallocError, and anything else as CommunicationError.
 */
#include "sdk/disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>

#include "sdk/codes.h"

namespace tqsdk {
namespace {

// A file that is gone, as its card taken out or the camera unplugged; anything else the
// camera could not answer.
int16_t code_of_errno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case EIO: return CameraNotConnected;
    case ENOMEM: return MallocError;
    default: return CommunicationError;
  }
}

}  // namespace

std::vector<std::string> disk_files(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    if (entry->is_regular_file(error)) names.push_back(entry->path().filename().string());
  return names;
}

int16_t disk_info(const std::string& file, RemoteInfo& info) {
  struct stat facts {};
  if (stat(file.c_str(), &facts) != 0) return code_of_errno(errno);
  // A directory or device in the file's place is treated as a camera that is gone.
  if (!S_ISREG(facts.st_mode)) return CameraNotConnected;
  info.size = uint64_t(facts.st_size);
  info.mtime = facts.st_mtime;
  return NoErr;
}

int16_t disk_read(const std::string& file, size_t size, Bytes& data, std::shared_ptr<std::vector<uint8_t>>* room) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return code_of_errno(errno);
  struct stat facts {};
  int16_t code = fstat(descriptor, &facts) == 0 ? int16_t(NoErr) : code_of_errno(errno);
  // room is reused only when the caller's pointer is its sole owner, so earlier Bytes still
  // sharing it are never overwritten. Otherwise a fresh vector is made and room is pointed at it.
  const bool reused = room != nullptr && *room && room->use_count() == 1;
  auto bytes = reused ? *room : std::make_shared<std::vector<uint8_t>>();
  if (room != nullptr) *room = bytes;
  if (code == NoErr) {
    try {
      // Reads the lesser of the file's size and size, so SIZE_MAX reads the whole file; a file
      // that grows later is read only to its size at fstat.
      bytes->resize(std::min<uint64_t>(uint64_t(facts.st_size), size));
    } catch (const std::bad_alloc&) {
      code = MallocError;
    }
    size_t done = 0;
    while (code == NoErr && done < bytes->size()) {
      const ssize_t got = ::read(descriptor, bytes->data() + done, bytes->size() - done);
      // On EINTR the loop simply repeats, since neither code nor done changes.
      if (got < 0 && errno != EINTR) code = code_of_errno(errno);
      if (got == 0) bytes->resize(done);  // shortened while it was read
      if (got > 0) done += size_t(got);
    }
  }
  ::close(descriptor);
  if (code != NoErr) return code;
  // data keeps a share of bytes, so the memory lives as long as data does, even if room is later
  // replaced.
  data = {bytes, bytes->data(), bytes->size()};
  return NoErr;
}

int16_t disk_read_at(const std::string& file, uint64_t offset, uint8_t* into, size_t size, size_t& got) {
  got = 0;
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return code_of_errno(errno);
  int16_t code = NoErr;
  while (got < size) {
    // pread reads at offset + got without moving a file position; end of file (n == 0) stops with
    // got short and NoErr.
    const ssize_t n = ::pread(descriptor, into + got, size - got, off_t(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) code = code_of_errno(errno);
    if (n <= 0) break;
    got += size_t(n);
  }
  ::close(descriptor);
  return code;
}

int16_t disk_remove(const std::string& file) { return ::unlink(file.c_str()) == 0 ? int16_t(NoErr) : code_of_errno(errno); }

}  // namespace tqsdk
