// A Live Photo's still: the content identifier in the maker note that the phone writes into
// its Exif block ("Apple iOS", a version, the byte order, then one directory whose offsets
// count from the note's start), in a JPEG's head or a HEIC's Exif item alike.
#include <cstring>
#include <string_view>

#include "pictures/video.h"

namespace pictures {
namespace {

constexpr std::string_view note_mark{"Apple iOS\0", 10};
constexpr std::size_t directory_at = 14;
constexpr std::uint16_t content_identifier_tag = 0x0011, ascii = 2;

class Note {
 public:
  Note(const std::uint8_t* data, std::size_t size) : data_(data), size_(size), big_(data[12] == 'M') {}
  bool has(std::size_t at, std::size_t count) const { return at <= size_ && count <= size_ - at; }
  std::uint32_t u16(std::size_t at) const {
    return big_ ? std::uint32_t(data_[at]) << 8 | data_[at + 1] : std::uint32_t(data_[at + 1]) << 8 | data_[at];
  }
  std::uint32_t u32(std::size_t at) const {
    return big_ ? u16(at) << 16 | u16(at + 2) : u16(at + 2) << 16 | u16(at);
  }
  const std::uint8_t* at(std::size_t offset) const { return data_ + offset; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  bool big_;
};

std::string identifier_in(const std::uint8_t* data, std::size_t size) {
  if (size < directory_at + 2 || (std::memcmp(data + 12, "MM", 2) != 0 && std::memcmp(data + 12, "II", 2) != 0))
    return {};
  const Note note(data, size);
  const std::uint32_t entries = note.u16(directory_at);
  if (!note.has(directory_at + 2, std::size_t(entries) * 12)) return {};
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::size_t entry = directory_at + 2 + std::size_t(i) * 12;
    if (note.u16(entry) != content_identifier_tag || note.u16(entry + 2) != ascii) continue;
    const std::uint32_t count = note.u32(entry + 4);
    const std::size_t value = count <= 4 ? entry + 8 : note.u32(entry + 8);
    if (count == 0 || !note.has(value, count)) return {};
    std::string_view text(reinterpret_cast<const char*>(note.at(value)), count);
    text = text.substr(0, text.find('\0'));
    return std::string(text);
  }
  return {};
}

}  // namespace

std::string live_photo_identifier(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return {};
  // A JPEG's Exif block lies in its head; a HEIC's Exif item may lie anywhere in the file.
  const std::string_view head(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = head.find(note_mark); at != std::string_view::npos; at = head.find(note_mark, at + 1))
    if (std::string identifier = identifier_in(data + at, size - at); !identifier.empty()) return identifier;
  return {};
}

}  // namespace pictures
