/*
 * Takes device, inode, size and nanosecond change time by stat; a path stat cannot reach gives
 * size -1.
 */
#include "library/file_look.h"

#include <sys/stat.h>

namespace fotivo {

FileLook lookat(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {};
  return {status.st_dev, status.st_ino, status.st_size,
          std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

}  // namespace fotivo
