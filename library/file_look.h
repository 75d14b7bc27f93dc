// What a look at a file tells of it without reading it: which file it is, its size and when it
// last changed. It works on network file systems too, where change notices do not arrive.
#pragma once

#include <cstdint>
#include <string>

namespace fotivo {

struct FileLook {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = -1, modified = 0;  // size -1: no file there; modified in nanoseconds
  bool operator==(const FileLook&) const = default;
};

// Two equal looks at a path find the same file with the same content as far as a look can tell:
// a file written again changes its time, one renamed over it its inode.
FileLook lookat(const std::string& path);

}  // namespace fotivo
