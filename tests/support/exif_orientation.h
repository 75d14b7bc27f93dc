// Gives a JPEG file an Exif block with an orientation (1 upright, 6 a quarter turn clockwise to
// show it, 8 a quarter turn the other way, ...).
#pragma once

#include <string>

#include "tests/support/widget_test.h"

namespace fotivo::test {

inline void insertOrientation(const std::string& file, int orientation) {
  std::string bytes = readFile(file);
  const unsigned char exif[] = {0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0,
                                'M', 'M', 0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,     // TIFF header
                                0x00, 0x01,                                         // one entry
                                0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01,     // orientation
                                0x00, (unsigned char)orientation, 0x00, 0x00,
                                0x00, 0x00, 0x00, 0x00};
  bytes.insert(2, reinterpret_cast<const char*>(exif), sizeof exif);
  writeFile(file, bytes);
}

}  // namespace fotivo::test
