// Reading picture files of every kind that phones, cameras and other programs write: the
// format told from the file's bytes, the facts of a picture read without decoding it, and
// the picture decoded upright into 8-bit RGB in sRGB, whole or at a cheaper smaller scale.
// Plain C++: no Qt, usable by the camera library and by the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pictures {

// Formats that this library reads. `other` is every file it does not know, picture or not.
enum class Format { other, jpeg, png, heif, avif, webp, tiff, raw };

// The format told by the file's first bytes (its first 4 KiB are always enough).
Format sniff(const std::uint8_t* data, std::size_t size);

struct DateTaken {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct Facts {
  Format format = Format::other;
  std::uint32_t width = 0, height = 0;  // of the picture as shown upright
  int orientation = 1;                  // the file's Exif orientation (1 to 8), applied by decode
  std::optional<DateTaken> taken;       // when the picture was taken, where the file says so
  std::string problem;                  // why the facts could not be read; empty when they were
};

// What the file tells without decoding its pixels. `data` may be the file's head, when
// `file_size` is the whole file's size (0: `data` is the whole file); where the head does not
// hold the facts, `problem` says why, and more of the file may tell them.
Facts read_facts(const std::uint8_t* data, std::size_t size, std::uint64_t file_size = 0);

struct Picture {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows from the top, 3 bytes (red, green, blue) a point, no padding
};

struct Decoded {
  Picture picture;        // empty (0 x 0) when nothing could be decoded
  bool complete = false;  // false for a file damaged or cut short: the picture holds what was decoded
  std::string problem;    // why the picture is missing or incomplete; empty when complete
};

// Pictures whose decoding would take more memory than this are refused before anything is
// allocated for them.
inline constexpr std::uint64_t largest_decoded_bytes = std::uint64_t(1) << 30;

// The picture upright, in sRGB. With least_width and least_height 0 it is full size;
// otherwise it may come from a cheaper source or scale (a JPEG's reduced DCT, a HEIF's
// thumbnail, a RAW's embedded preview) that still covers least_width x least_height
// points, or is full size where no such source covers it. It is never enlarged.
Decoded decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width = 0,
               std::uint32_t least_height = 0);

// The thumbnail of a JPEG's Exif block, upright and in sRGB as decode gives pictures. The
// file's head up to its picture data is enough. Nothing, and why, for a file without one.
Decoded decode_exif_thumbnail(const std::uint8_t* data, std::size_t size);

}  // namespace pictures
