// The head of a file standing for the whole file, for the libraries that read a file's
// descriptions by offsets into it: what lies beyond the head reads as zeros.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pictures {

// Copies `count` bytes from offset `at` of a file whose first `size` bytes are `data`; tells
// whether any of them lay beyond those.
inline bool copy_from_head(const std::uint8_t* data, std::size_t size, std::uint64_t at, std::uint8_t* out,
                           std::size_t count) {
  const std::size_t held = at < size ? std::size_t(std::min<std::uint64_t>(count, size - at)) : 0;
  if (held) std::memcpy(out, data + at, held);
  if (held == count) return false;
  std::memset(out + held, 0, count - held);
  return true;
}

}  // namespace pictures
