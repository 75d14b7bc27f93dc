// HEIC and AVIF pictures as phones write them, made through libheif for tests and
// benchmarks: the picture readers' test pattern (red, green, blue and white quadrants
// clockwise from the top left), stored as the sensor saw it with the rotation that shows it
// upright, and an Exif block with that orientation and the date taken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tqsdk::test {

struct Heif {
  bool avif = false;
  uint32_t width = 64, height = 48;  // as shown
  bool turned = false;               // stored a quarter turn anticlockwise, shown by a rotation (Exif's 6)
  std::string taken;                 // DateTimeOriginal "YYYY:MM:DD HH:MM:SS"; empty: none
  bool thumbnail = false;            // a thumbnail item of 320 points at most
  bool grain = false;                // texture that makes the file as large as a phone's
  int quality = 90;
};

std::vector<uint8_t> make_heif(const Heif& heif);

}  // namespace tqsdk::test
