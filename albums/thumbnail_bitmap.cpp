#include "albums/thumbnail_bitmap.h"

#include <cstdint>
#include <cstdlib>

#include "app/qt_pictures.h"
#include "library/index_file.h"

namespace fotivo {
namespace {

// Thumbnails are a few tens of kilobytes; anything larger goes to the general reader.
constexpr std::size_t largestplainbitmap = 4 << 20;
constexpr std::int64_t largestside = 8192;

std::uint32_t u32(const std::string& data, std::size_t at) {
  return std::uint32_t(std::uint8_t(data[at])) | std::uint32_t(std::uint8_t(data[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(data[at + 2])) << 16 | std::uint32_t(std::uint8_t(data[at + 3])) << 24;
}

std::uint16_t u16(const std::string& data, std::size_t at) {
  return std::uint16_t(std::uint8_t(data[at]) | std::uint8_t(data[at + 1]) << 8);
}

}  // namespace

QImage readplainbitmap(const std::string& path, QSize box) {
  const FileData file = readwholefile(path, largestplainbitmap);
  const std::string& data = file.data;
  // File header (14 bytes), then an information header of at least 40 bytes.
  if (data.size() < 54 || data[0] != 'B' || data[1] != 'M') return {};
  const std::uint32_t offset = u32(data, 10), infosize = u32(data, 14);
  const std::int64_t width = std::int32_t(u32(data, 18)), height = std::int32_t(u32(data, 22));
  if (infosize < 40 || u16(data, 26) != 1 || u16(data, 28) != 24 || u32(data, 30) != 0) return {};
  if (width <= 0 || width > largestside || height == 0 || std::abs(height) > largestside) return {};
  const std::int64_t rows = std::abs(height), stride = (width * 3 + 3) / 4 * 4;
  if (offset < 14 + infosize || std::int64_t(offset) + stride * rows > std::int64_t(data.size())) return {};
  // Rows run from the bottom up, unless the height is negative.
  const auto* pixels = reinterpret_cast<const std::uint8_t*>(data.data()) + offset;
  const pictures::BgrRows source = height > 0
                                        ? pictures::BgrRows{pixels + stride * (rows - 1), -stride, int(width), int(rows)}
                                        : pictures::BgrRows{pixels, stride, int(width), int(rows)};
  return rgb32image(source, fitted({source.width, source.height}, box, pictures::Upscale::no));
}

}  // namespace fotivo
