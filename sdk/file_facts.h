// What the first bytes of a picture file tell: its kind, its size in pixels, the EXIF
// date, orientation and thumbnail. Reads only within the bytes given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "sdk/native_format.h"

namespace tqsdk {

// A TIFF-based file (TIFF, most camera RAW formats) is delivered by the largest JPEG it holds.
enum class FileKind { jpeg, png, tiff, other };

struct FileFacts {
  FileKind kind = FileKind::other;
  uint32_t width = 0, height = 0;  // as stored; 0 when the bytes given end before the size
  std::optional<Stamp> taken;      // EXIF DateTimeOriginal, else DateTime
  uint16_t orientation = 0;        // the camera's orientation code (0 to 3)
  size_t thumboffset = 0, thumbsize = 0;  // the EXIF thumbnail (a JPEG) within the bytes
  size_t imageoffset = 0, imagesize = 0;  // a TIFF-based file's largest JPEG within the bytes
};

FileFacts read_file_facts(const uint8_t* data, size_t size);

// The camera's orientation code for an EXIF orientation (1 to 8; mirroring is ignored).
uint16_t orientation_of_exif(uint16_t exif);

}  // namespace tqsdk
