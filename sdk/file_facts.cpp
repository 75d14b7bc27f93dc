/*
 * Identifies a picture file from its leading bytes and reads what it can without decoding pixels.
 * A JPEG's marker segments are walked up to the first frame header, taking in any EXIF block on
 * the way. A TIFF has its EXIF directories read, then its chain of directories searched for the
 * largest embedded JPEG, whose frame header gives the size. A PNG's size comes from its IHDR
 * chunk. The Tiff class checks every read against the block it wraps and answers 0 past its end,
 * so an offset past the end yields zeros instead of a read outside the data. read_file_facts
 * chooses the reader from the magic bytes, and the readers fill one FileFacts in place.
 */
#include "sdk/file_facts.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tqsdk {
namespace {

// Bytes of a TIFF structure (the EXIF block), every read checked against its end.
class Tiff {
 public:
  Tiff(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Eight bytes cover the byte-order mark and the first directory offset at byte 4. "II" marks
  // little-endian data and "MM" big-endian.
  bool valid() const {
    return size_ >= 8 && (std::memcmp(data_, "II*\0", 4) == 0 || std::memcmp(data_, "MM\0*", 4) == 0);
  }
  // Offset is checked first, so `size_ - offset` cannot wrap. With size 100, offset 98 and length
  // 4, the test is 4 <= 2, which fails.
  bool has(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }
  uint16_t u16(size_t at) const {
    if (!has(at, 2)) return 0;
    // Out-of-range reads answer 0, which callers treat as "no directory" or "no value".
    return little() ? uint16_t(data_[at] | data_[at + 1] << 8) : uint16_t(data_[at] << 8 | data_[at + 1]);
  }
  uint32_t u32(size_t at) const {
    if (!has(at, 4)) return 0;
    // Little-endian bytes 01 02 03 04 give a=0x0201 and b=0x0403, so the result is 0x04030201.
    const uint32_t a = u16(at), b = u16(at + 2);
    return little() ? a | b << 16 : a << 16 | b;
  }
  const uint8_t* at(size_t offset) const { return data_ + offset; }

  // Calls `entry(tag, type, count, valueoffset)` for each entry of the directory at
  // `offset`; answers the offset of the next directory, 0 at the end.
  template <class Entry>
  uint32_t directory(uint32_t offset, Entry&& entry) const {
    if (!has(offset, 2)) return 0;
    const uint16_t count = u16(offset);
    // The whole directory must fit before any entry is read: the count, count×12 entry bytes and
    // the 4-byte next offset. The product is taken in 64 bits so it cannot overflow.
    if (!has(offset + 2, uint64_t(count) * 12 + 4)) return 0;
    for (uint16_t i = 0; i < count; ++i) {
      const size_t e = offset + 2 + size_t(i) * 12;
      // The last argument is the position of the entry's 4-byte value field. Callers read a small
      // value from it directly, or an offset to the value.
      entry(u16(e), u16(e + 2), u32(e + 4), e + 8);
    }
    return u32(offset + 2 + size_t(count) * 12);
  }

 private:
  bool little() const { return data_[0] == 'I'; }
  const uint8_t* data_;
  size_t size_;
};

constexpr uint16_t tag_subdirectories = 0x014A, tag_orientation = 0x0112, tag_datetime = 0x0132, tag_exif = 0x8769,
                   tag_thumboffset = 0x0201, tag_thumbsize = 0x0202, tag_original = 0x9003;
constexpr uint16_t type_ascii = 2;

// "YYYY:MM:DD HH:MM:SS"
std::optional<Stamp> stamp_text(const Tiff& tiff, uint16_t type, uint32_t count, size_t valueoffset) {
  // An ASCII date needs at least 19 characters; the separators at positions 4, 7, 10, 13 and 16
  // are never checked.
  if (type != type_ascii || count < 19) return std::nullopt;
  const uint32_t offset = tiff.u32(valueoffset);
  // Nineteen bytes exceed the 4-byte value field, so the text is reached through the offset stored
  // there, and that offset is bounds-checked.
  if (!tiff.has(offset, 19)) return std::nullopt;
  const char* text = reinterpret_cast<const char*>(tiff.at(offset));
  int fields[6];
  static constexpr int starts[6] = {0, 5, 8, 11, 14, 17}, widths[6] = {4, 2, 2, 2, 2, 2};
  for (int f = 0; f < 6; ++f) {
    fields[f] = 0;
    for (int i = 0; i < widths[f]; ++i) {
      const char c = text[starts[f] + i];
      if (c < '0' || c > '9') return std::nullopt;
      fields[f] = fields[f] * 10 + (c - '0');
    }
  }
  // The day is not checked against the month, and the year is not checked at all; seconds up to 60
  // are accepted.
  if (fields[1] < 1 || fields[1] > 12 || fields[2] < 1 || fields[2] > 31 || fields[3] > 23 || fields[4] > 59 ||
      fields[5] > 60)
    return std::nullopt;
  return Stamp{uint16_t(fields[5]), uint16_t(fields[4]), uint16_t(fields[3]),
               uint16_t(fields[2]), uint16_t(fields[1]), uint16_t(fields[0])};
}

// The EXIF block of `size` bytes at `base` within the file.
void read_exif(const uint8_t* file, size_t base, size_t size, FileFacts& facts) {
  const Tiff tiff(file + base, size);
  if (!tiff.valid()) return;
  std::optional<Stamp> changed, original;
  uint32_t exif = 0;
  // The first directory's offset sits at byte 4, and its next-directory offset is kept for the
  // thumbnail search below.
  const uint32_t next = tiff.directory(tiff.u32(4), [&](uint16_t tag, uint16_t type, uint32_t count, size_t value) {
    if (tag == tag_orientation) facts.orientation = orientation_of_exif(tiff.u16(value));
    if (tag == tag_datetime) changed = stamp_text(tiff, type, count, value);
    if (tag == tag_exif) exif = tiff.u32(value);
  });
  if (exif != 0)
    tiff.directory(exif, [&](uint16_t tag, uint16_t type, uint32_t count, size_t value) {
      if (tag == tag_original) original = stamp_text(tiff, type, count, value);
    });
  // The EXIF sub-directory's DateTimeOriginal wins over the first directory's DateTime; either may
  // be absent.
  facts.taken = original ? original : changed;
  uint32_t thumboffset = 0, thumbsize = 0;
  if (next != 0)
    tiff.directory(next, [&](uint16_t tag, uint16_t, uint32_t, size_t value) {
      if (tag == tag_thumboffset) thumboffset = tiff.u32(value);
      if (tag == tag_thumbsize) thumbsize = tiff.u32(value);
    });
  // Thumbnail offsets count from the TIFF start, so `base` is added to make them offsets within
  // the whole file.
  if (thumbsize > 0 && tiff.has(thumboffset, thumbsize)) {
    facts.thumboffset = base + thumboffset;
    facts.thumbsize = thumbsize;
  }
}

bool is_frame_marker(uint8_t marker) {
  // C0 to CF are frame markers except C4, C8 and CC, which share that range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

void read_jpeg(const uint8_t* data, size_t size, FileFacts& facts) {
  // Position 2 skips the FF D8 that read_file_facts has already matched.
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // D8, 01 and D0 to D7 carry no length field, so only their two marker bytes are skipped.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    // Reaching the scan or end of image without a frame header leaves width and height at 0.
    if (marker == 0xDA || marker == 0xD9) return;
    // The big-endian length counts its own two bytes, so the body is length − 2 bytes long.
    const size_t length = size_t(data[at + 2]) << 8 | data[at + 3];
    if (length < 2) return;
    const size_t body = at + 4, bodysize = length - 2;
    // An APP1 EXIF block is read only while no date has been found. A later EXIF block can still
    // be read when an earlier one gave no date.
    if (marker == 0xE1 && !facts.taken && bodysize >= 6 && body + 6 <= size &&
        std::memcmp(data + body, "Exif\0\0", 6) == 0 && body + bodysize <= size)
      read_exif(data, body + 6, bodysize - 6, facts);
    if (is_frame_marker(marker)) {
      if (body + 5 > size) return;
      // A frame header's body holds one precision byte, then the height, then the width, each two
      // bytes big-endian.
      facts.height = uint32_t(data[body + 1]) << 8 | data[body + 2];
      facts.width = uint32_t(data[body + 3]) << 8 | data[body + 4];
      return;
    }
    at = body + bodysize;
  }
}

// The largest JPEG that the chain of directories and their sub-directories name.
void read_tiff(const uint8_t* data, size_t size, FileFacts& facts) {
  // The file itself is TIFF, so its EXIF data is read with base 0.
  read_exif(data, 0, size, facts);
  const Tiff tiff(data, size);
  // The cap on visited directories bounds the walk, even when directories name each other in a
  // loop.
  constexpr size_t most_directories = 16;
  std::vector<uint32_t> directories = {tiff.u32(4)};
  for (size_t i = 0; i < directories.size() && i < most_directories; ++i) {
    uint32_t offset = 0, length = 0;
    const uint32_t next =
        tiff.directory(directories[i], [&](uint16_t tag, uint16_t, uint32_t count, size_t value) {
          if (tag == tag_thumboffset) offset = tiff.u32(value);
          if (tag == tag_thumbsize) length = tiff.u32(value);
          // One sub-directory's offset is stored inline. For several, the value is an offset to an
          // array of offsets, and at most four of them are followed.
          if (tag == tag_subdirectories)
            for (uint32_t k = 0; k < std::min<uint32_t>(count, 4); ++k)
              directories.push_back(count == 1 ? tiff.u32(value) : tiff.u32(size_t(tiff.u32(value)) + 4 * k));
        });
    if (next != 0) directories.push_back(next);
    // Only a strictly larger, fully contained JPEG replaces the current one, so among equal sizes
    // the first found is kept.
    if (length > facts.imagesize && tiff.has(offset, length)) {
      facts.imageoffset = offset;
      facts.imagesize = length;
    }
  }
  // The embedded JPEG is read into a separate FileFacts so its EXIF cannot replace the TIFF's own;
  // only its width and height are copied.
  if (facts.imagesize >= 3 && data[facts.imageoffset] == 0xFF && data[facts.imageoffset + 1] == 0xD8) {
    FileFacts image;
    read_jpeg(data + facts.imageoffset, facts.imagesize, image);
    facts.width = image.width;
    facts.height = image.height;
  }
}

uint32_t big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

}  // namespace

uint16_t orientation_of_exif(uint16_t exif) {
  // EXIF 1 and 2 map to 0, 3 and 4 to 2, 5 and 6 to 1, and 7 and 8 to 3; 0 and anything above 8
  // give 0.
  static constexpr uint16_t codes[9] = {0, 0, 0, 2, 2, 1, 1, 3, 3};
  return exif <= 8 ? codes[exif] : 0;
}

FileFacts read_file_facts(const uint8_t* data, size_t size) {
  FileFacts facts;
  static constexpr uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
    facts.kind = FileKind::jpeg;
    read_jpeg(data, size, facts);
  } else if (Tiff(data, size).valid()) {
    facts.kind = FileKind::tiff;
    read_tiff(data, size, facts);
  } else if (size >= 8 && std::memcmp(data, png, 8) == 0) {
    facts.kind = FileKind::png;
    // The IHDR chunk follows the 8-byte signature and the chunk's length field; its width and
    // height are big-endian at 16 and 20.
    if (size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0) {
      facts.width = big32(data + 16);
      facts.height = big32(data + 20);
    }
  }
  return facts;
}

}  // namespace tqsdk
