/*
 * Reads a TIFF structure straight from its bytes. The constructor checks the header and picks the
 * byte order, and u16 and u32 build numbers in that order. entry walks a directory's 12-byte
 * entries, and value, text and next build on entry and the directory's count. Any read that would
 * pass size_ gives 0, nothing or empty text, so callers can pass offsets taken from the file
 * unchecked.
 */
#include "pictures/tiff_structure.h"

#include <cstring>

namespace pictures {

TiffStructure::TiffStructure(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
  // Fewer than 8 bytes cannot hold the header and the first directory's offset, so valid_ stays
  // false and every lookup gives nothing.
  if (size < 8) return;
  little_ = data[0] == 'I';
  valid_ = (std::memcmp(data, "II*\0", 4) == 0 || std::memcmp(data, "MM\0*", 4) == 0);
}

std::uint32_t TiffStructure::u16(std::size_t at) const {
  if (at + 2 > size_) return 0;
  return little_ ? data_[at] | data_[at + 1] << 8 : data_[at] << 8 | data_[at + 1];
}

std::uint32_t TiffStructure::u32(std::size_t at) const {
  if (at + 4 > size_) return 0;
  return little_ ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
}

std::size_t TiffStructure::entry(std::uint32_t ifd, std::uint16_t tag) const {
  if (!valid_ || ifd < 8 || std::size_t(ifd) + 2 > size_) return 0;
  const std::uint32_t count = u16(ifd);
  for (std::uint32_t e = 0; e < count; ++e) {
    const std::size_t at = std::size_t(ifd) + 2 + 12 * std::size_t(e);
    if (at + 12 > size_) return 0;
    if (u16(at) == tag) return at;
  }
  return 0;
}

std::optional<std::uint32_t> TiffStructure::value(std::uint32_t ifd, std::uint16_t tag) const {
  const std::size_t at = entry(ifd, tag);
  if (at == 0) return std::nullopt;
  // A short value lies in the first half of the value field.
  return u16(at + 2) == 3 ? u16(at + 8) : u32(at + 8);
}

std::string TiffStructure::text(std::uint32_t ifd, std::uint16_t tag) const {
  const std::size_t at = entry(ifd, tag);
  if (at == 0 || u16(at + 2) != 2) return {};
  const std::uint32_t count = u32(at + 4);
  // Text of up to 4 characters lies in the entry's value field itself; longer text lies at the
  // offset that field holds.
  const std::size_t from = count <= 4 ? at + 8 : u32(at + 8);
  if (count == 0 || from > size_ || count > size_ - from) return {};
  std::string result(reinterpret_cast<const char*>(data_ + from), count);
  return result.substr(0, result.find('\0'));
}

std::uint32_t TiffStructure::next(std::uint32_t ifd) const {
  if (!valid_ || ifd < 8 || std::size_t(ifd) + 2 > size_) return 0;
  return u32(std::size_t(ifd) + 2 + 12 * std::size_t(u16(ifd)));
}

}  // namespace pictures
