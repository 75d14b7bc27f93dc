/*
 * Builds picture files for camera tests in memory: JPEGs of a two-colour pattern, optionally
 * carrying an EXIF block with a thumbnail, and PNGs. There are also helpers to write and read
 * whole files and to name a libgphoto2 directory-browse camera on a folder. make_jpeg paints the
 * pixels and encodes them through jpeg_of. When any EXIF field is set, it splices in an APP1
 * segment holding the little-endian TIFF structure that exif_tiff lays out with put16 and put32.
 */
#include "tests/camera_files/camera_files.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "sdk/jpeg_encoder.h"

namespace tqsdk::test {

std::vector<uint8_t> jpeg_of(const std::vector<uint8_t>& rgb, uint32_t width, uint32_t height, int quality) {
  // The buffer allows the raw pixel size plus 64 KiB, then shrinks to the encoded size the encoder
  // reports.
  std::vector<uint8_t> out(size_t(width) * height * 3 + 65536);
  const JpegResult result = encode_jpeg(rgb.data(), width, height, quality, out.data(), out.size());
  out.resize(result.size);
  return out;
}

namespace {

void put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}
void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  put16(out, at, uint16_t(v));
  put16(out, at + 2, uint16_t(v >> 16));
}

}  // namespace

// IFD0 (orientation, date changed, EXIF pointer), IFD1 (the thumbnail), the EXIF IFD
// (date taken), the two date texts, the thumbnail.
std::vector<uint8_t> exif_tiff(const Exif& exif) {
  const std::vector<uint8_t> thumb = exif.thumbnail ? [] {
    std::vector<uint8_t> green(160 * 120 * 3, 0);
    for (size_t i = 1; i < green.size(); i += 3) green[i] = 255;
    return jpeg_of(green, 160, 120, 75);
  }() : std::vector<uint8_t>();
  // The offsets follow from the sizes: IFD0 at 8 holds a 2-byte count, three 12-byte entries and a
  // 4-byte next pointer, ending at 50; IFD1 with two entries and its pointer ends at 80; the EXIF
  // IFD ends at 98; the two 20-byte date texts fill 98 to 138, where the thumbnail starts.
  constexpr size_t ifd0 = 8, ifd1 = 50, exififd = 80, changedat = 98, takenat = 118, thumbat = 138;
  std::vector<uint8_t> tiff(thumbat + thumb.size(), 0);
  std::memcpy(tiff.data(), "II*\0", 4);
  put32(tiff, 4, ifd0);
  const auto entry = [&](size_t at, uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    put16(tiff, at, tag);
    put16(tiff, at + 2, type);
    put32(tiff, at + 4, count);
    put32(tiff, at + 8, value);
  };
  put16(tiff, ifd0, 3);
  entry(ifd0 + 2, 0x0112, 3, 1, exif.orientation);
  // With no change date the entry keeps its place under a different tag, so the layout stays
  // fixed.
  entry(ifd0 + 14, exif.changed.empty() ? 0x0131 : 0x0132, 2, 20, changedat);
  entry(ifd0 + 26, 0x8769, 4, 1, exififd);
  // IFD1 is linked only when there is a thumbnail; without one it is still written but cannot be
  // reached.
  put32(tiff, ifd0 + 38, exif.thumbnail ? ifd1 : 0);
  put16(tiff, ifd1, 2);
  entry(ifd1 + 2, 0x0201, 4, 1, thumbat);
  entry(ifd1 + 14, 0x0202, 4, 1, uint32_t(thumb.size()));
  put16(tiff, exififd, 1);
  entry(exififd + 2, exif.taken.empty() ? 0x9004 : 0x9003, 2, 20, takenat);
  // At most 19 characters are copied, so the zero-filled 20th byte ends each text.
  std::memcpy(&tiff[changedat], exif.changed.c_str(), std::min<size_t>(exif.changed.size(), 19));
  std::memcpy(&tiff[takenat], exif.taken.c_str(), std::min<size_t>(exif.taken.size(), 19));
  if (!thumb.empty()) std::memcpy(&tiff[thumbat], thumb.data(), thumb.size());
  if (exif.orientation == 0) put16(tiff, ifd0 + 2, 0x0100);  // an entry of no interest instead
  return tiff;
}

std::vector<uint8_t> make_jpeg(uint32_t width, uint32_t height, const Exif& exif, int quality, bool detail) {
  std::vector<uint8_t> rgb(size_t(width) * height * 3);
  uint32_t noise = 12345;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
      const bool left = x < width / 2;
      uint8_t grain = 0;
      if (detail) {
        // A fixed-seed linear congruential generator gives the same noise on every run, and its
        // top 6 bits make a grain from 0 to 63.
        noise = noise * 1664525u + 1013904223u;
        grain = uint8_t(noise >> 26);
      }
      p[0] = uint8_t(left ? 255 - grain : grain);
      p[1] = grain;
      p[2] = uint8_t(left ? grain : 255 - grain);
    }
  std::vector<uint8_t> jpeg = jpeg_of(rgb, width, height, quality);
  // With no EXIF field set, the encoded JPEG is returned without an APP1 segment.
  if (exif.taken.empty() && exif.changed.empty() && exif.orientation == 0 && !exif.thumbnail) return jpeg;
  const std::vector<uint8_t> tiff = exif_tiff(exif);
  std::vector<uint8_t> app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  // The segment length counts its own 2 bytes, the 6-byte Exif header and the TIFF data, and is
  // stored big-endian as JPEG requires.
  const size_t length = 2 + 6 + tiff.size();
  app1[2] = uint8_t(length >> 8);
  app1[3] = uint8_t(length);
  app1.insert(app1.end(), tiff.begin(), tiff.end());
  // Inserted right after the 2-byte start-of-image marker.
  jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
  return jpeg;
}

std::vector<uint8_t> make_png(uint32_t width, uint32_t height) {
  std::vector<uint8_t> rgb(size_t(width) * height * 3, 0);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) rgb[(size_t(y) * width + x) * 3 + (x < width / 2 ? 0 : 2)] = 255;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call, with no buffer, only reports the size needed; the second writes into a buffer
  // of that size.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
  std::vector<uint8_t> out(size);
  png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr);
  out.resize(size);
  return out;
}

void write_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string directory_camera(const std::filesystem::path& folder) {
  return "gphoto2:Directory Browse@disk:" + folder.string();
}

}  // namespace tqsdk::test
