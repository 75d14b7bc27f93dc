// Pictures in the formats phones and cameras write besides JPEG, made for tests and
// benchmarks through the formats' own libraries: HEIC and AVIF (with their rotation and
// an EXIF block, as phones write them), WebP, 16-bit TIFF, and a DNG camera RAW.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tqsdk::test {

enum class Format { heic, avif, webp, tiff, dng };

struct Rgb {
  uint8_t r, g, b;
};

// As the camera saw it: the left half `left`, the right half `right`, so that a turn shows.
struct Sample {
  uint32_t width = 64, height = 48;
  uint16_t orientation = 1;  // EXIF's 1 to 8: HEIF's rotation and mirroring, TIFF's and DNG's tag
  std::string taken;         // DateTimeOriginal "YYYY:MM:DD HH:MM:SS"; empty: none
  bool displayp3 = false;    // the colours are Display P3's, with its ICC profile
  bool thumbnail = false;    // HEIF's thumbnail item
  Rgb left{200, 60, 60}, right{40, 60, 200};
  int quality = 90;
};

std::vector<uint8_t> make_picture(Format format, const Sample& sample);

// Display P3's ICC profile: P3's primaries, D65, sRGB's tone curve.
std::vector<uint8_t> display_p3_profile();

}  // namespace tqsdk::test
