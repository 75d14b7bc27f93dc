// Picture files as cameras write them, made for tests and benchmarks: JPEGs with an EXIF
// block (dates, orientation, thumbnail), PNGs, and a folder that libgphoto2's
// "Directory Browse" camera serves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tqsdk::test {

struct Exif {
  std::string taken;           // DateTimeOriginal, "YYYY:MM:DD HH:MM:SS"; empty: none
  std::string changed;         // DateTime; empty: none
  uint16_t orientation = 0;    // 0: no tag
  bool thumbnail = false;      // a 160 x 120 green thumbnail
};

// The left half red, the right half blue, so that a turn shows; `detail` adds texture
// that makes the file as large as a camera's.
std::vector<uint8_t> make_jpeg(uint32_t width, uint32_t height, const Exif& exif = {}, int quality = 90,
                               bool detail = false);
std::vector<uint8_t> make_png(uint32_t width, uint32_t height);

// A little-endian TIFF block of EXIF data, as a JPEG's APP1 segment holds it.
std::vector<uint8_t> exif_tiff(const Exif& exif);
// A baseline JPEG of 24-bit RGB rows from the top.
std::vector<uint8_t> jpeg_of(const std::vector<uint8_t>& rgb, uint32_t width, uint32_t height, int quality);

void write_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> read_bytes(const std::filesystem::path& file);

// TQSDK_CAMERA's value for the directory-browse camera on `folder`.
std::string directory_camera(const std::filesystem::path& folder);

}  // namespace tqsdk::test
