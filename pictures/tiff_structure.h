// Bounded reading of a TIFF structure (a TIFF file's head, an Exif block): byte order,
// image file directories and their entries. Every read stays within the bytes given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pictures {

class TiffStructure {
 public:
  // Bytes that start with a TIFF header ("II*\0" or "MM\0*"); valid() is false otherwise.
  TiffStructure(const std::uint8_t* data, std::size_t size);
  bool valid() const { return valid_; }

  // Offset of the first directory.
  std::uint32_t first() const { return u32(4); }

  // The value (or the offset of the values) of the entry with the tag in the directory at
  // offset ifd; nothing when the directory has no such entry or lies outside the bytes.
  std::optional<std::uint32_t> value(std::uint32_t ifd, std::uint16_t tag) const;
  // An ASCII entry's text; empty when it is missing or outside the bytes.
  std::string text(std::uint32_t ifd, std::uint16_t tag) const;
  // Offset of the directory after the one at offset ifd; 0 after the last.
  std::uint32_t next(std::uint32_t ifd) const;

 private:
  std::uint32_t u16(std::size_t at) const;
  std::uint32_t u32(std::size_t at) const;
  // Offset of the 12-byte entry with the tag, or 0.
  std::size_t entry(std::uint32_t ifd, std::uint16_t tag) const;

  const std::uint8_t* data_;
  std::size_t size_;
  bool little_ = false, valid_ = false;
};

}  // namespace pictures
