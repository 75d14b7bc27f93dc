/*
 * Builds a whole 24-bit BMP in memory: a 14-byte file header and a 40-byte information header,
 * written little-endian by put16 and put32, then the rows bottom-up as blue, green and red, each
 * padded with zeros to four bytes. The bytes are then handed to writefileatomic.
 */
#include "platform/twain/bitmap_file.h"

#include "library/atomic_file.h"

namespace fotivo {
namespace {

// Low byte first, as the bitmap format stores its numbers.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

}  // namespace

Problems writeBitmap24(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() < std::size_t(width) * height * 3)
    return {{path, "The scan was not written to " + path + ": the scanner delivered no whole picture."}};
  // Rows round up to four bytes: width 5 gives 15 bytes and a stride of 16, so one padding byte
  // per row.
  const std::uint32_t stride = (std::uint32_t(width) * 3 + 3) & ~3u;
  const std::uint32_t imageSize = stride * std::uint32_t(height);
  std::vector<std::uint8_t> file;
  file.reserve(54 + imageSize);
  file.push_back('B');
  file.push_back('M');
  // The total size counts the 54 header bytes (14 + 40) before the pixels, which start at offset
  // 54.
  put32(file, 54 + imageSize);
  put32(file, 0);
  put32(file, 54);
  put32(file, 40);  // information header
  put32(file, std::uint32_t(width));
  // A positive height means rows are stored bottom-up, hence the loop from the last row.
  put32(file, std::uint32_t(height));
  put16(file, 1);
  put16(file, 24);
  put32(file, 0);  // no compression
  put32(file, imageSize);
  put32(file, 2835);  // 72 dots per inch
  put32(file, 2835);
  put32(file, 0);
  put32(file, 0);
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* row = rgb.data() + std::size_t(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      // The input's red, green, blue order is written reversed.
      file.push_back(row[x * 3 + 2]);
      file.push_back(row[x * 3 + 1]);
      file.push_back(row[x * 3]);
    }
    file.resize(file.size() + (stride - std::uint32_t(width) * 3), 0);
  }
  return writefileatomic(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

}  // namespace fotivo
