/*
 * Maps a regular, non-empty file read-only and unmaps it when destroyed; a failed open, stat or
 * mmap leaves data null and size 0. The descriptor is closed straight after mapping, since the
 * mapping stays valid without it.
 */
#include "app/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace fotivo {

MappedFile::MappedFile(const QString& path, bool whole) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    void* data = ::mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE | (whole ? MAP_POPULATE : 0), fd, 0);
    if (data != MAP_FAILED) {
      data_ = static_cast<const std::uint8_t*>(data);
      size_ = std::size_t(status.st_size);
    }
  }
  ::close(fd);
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace fotivo
