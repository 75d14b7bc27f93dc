// TIFF through libtiff: the first page, any bit depth and colour model libtiff's RGBA reader
// takes (8 and 16 bits, palettes, grey, CMYK, YCbCr), its orientation tag and ICC profile;
// read in bands of rows, and averaged down for a small rendition as it is read.
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "pictures/alpha.h"
#include "pictures/colour.h"
#include "pictures/exif.h"
#include "pictures/limits.h"
#include "pictures/orientation.h"
#include "pictures/readers.h"

namespace pictures {
namespace {

// The bytes as a file that libtiff reads.
struct Source {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

tmsize_t read(thandle_t handle, void* buffer, tmsize_t count) {
  auto* source = static_cast<Source*>(handle);
  const std::size_t n = std::min(std::size_t(count), source->size - std::min(source->at, source->size));
  if (n) std::memcpy(buffer, source->data + source->at, n);
  source->at += n;
  return tmsize_t(n);
}
tmsize_t write(thandle_t, void*, tmsize_t) { return 0; }
toff_t seek(thandle_t handle, toff_t offset, int whence) {
  auto* source = static_cast<Source*>(handle);
  const toff_t base = whence == SEEK_CUR ? source->at : whence == SEEK_END ? source->size : 0;
  source->at = std::size_t(base + offset);
  return source->at;
}
int close(thandle_t) { return 0; }
toff_t length(thandle_t handle) { return static_cast<Source*>(handle)->size; }

void quiet(const char*, const char*, va_list) {}

struct TiffClose {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// libtiff over the bytes, its first directory read; null when it is no TIFF.
struct Tiff {
  Source source;
  std::unique_ptr<TIFF, TiffClose> tiff;
  Tiff(const std::uint8_t* data, std::size_t size) : source{data, size} {
    static std::once_flag silenced;
    std::call_once(silenced, [] {
      TIFFSetErrorHandler(quiet);
      TIFFSetWarningHandler(quiet);
    });
    tiff.reset(TIFFClientOpen("picture", "rm", &source, read, write, seek, close, length, nullptr, nullptr));
  }
  std::uint32_t field32(ttag_t tag) const {
    std::uint32_t value = 0;
    TIFFGetField(tiff.get(), tag, &value);
    return value;
  }
  int orientation() const {
    std::uint16_t value = 1;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &value);
    return value >= 1 && value <= 8 ? value : 1;
  }
};

constexpr const char* unreadable = "it is not a TIFF picture that can be read";

}  // namespace

Facts tiff_facts(const std::uint8_t* data, std::size_t size, std::uint64_t) {
  const Tiff tiff(data, size);
  if (!tiff.tiff) return failed_facts(Format::tiff, unreadable);
  const std::uint32_t width = tiff.field32(TIFFTAG_IMAGEWIDTH), height = tiff.field32(TIFFTAG_IMAGELENGTH);
  if (width == 0 || height == 0) return failed_facts(Format::tiff, unreadable);
  Facts facts;
  facts.format = Format::tiff;
  facts.orientation = tiff.orientation();
  facts.width = swaps_sides(facts.orientation) ? height : width;
  facts.height = swaps_sides(facts.orientation) ? width : height;
  // The date in the first directory; the Exif directory's, read last, as it moves libtiff there.
  char* datetime = nullptr;
  if (TIFFGetField(tiff.tiff.get(), TIFFTAG_DATETIME, &datetime) && datetime) facts.taken = exif_date(datetime);
  toff_t exif = 0;
  if (TIFFGetField(tiff.tiff.get(), TIFFTAG_EXIFIFD, &exif) && TIFFReadEXIFDirectory(tiff.tiff.get(), exif)) {
    char* original = nullptr;
    if (TIFFGetField(tiff.tiff.get(), EXIFTAG_DATETIMEORIGINAL, &original) && original)
      if (const auto taken = exif_date(original)) facts.taken = taken;
  }
  return facts;
}

Decoded tiff_decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width,
                    std::uint32_t least_height) {
  const Tiff tiff(data, size);
  char why[1024] = "";
  if (!tiff.tiff || !TIFFRGBAImageOK(tiff.tiff.get(), why)) return failed(unreadable);
  TIFFRGBAImage reader;
  if (!TIFFRGBAImageBegin(&reader, tiff.tiff.get(), 0, why)) return failed(unreadable);
  const std::unique_ptr<TIFFRGBAImage, decltype(&TIFFRGBAImageEnd)> ended(&reader, &TIFFRGBAImageEnd);
  // The points in the order the file stores them; the orientation turns them afterwards.
  reader.req_orientation = reader.orientation;
  const std::uint32_t width = reader.width, height = reader.height;
  if (std::string problem = too_large(width, height, 7); !problem.empty()) return failed(problem);
  // A smaller rendition averages every step x step block of stored points into one, as far as
  // it still covers the least size once turned.
  if (swaps_sides(tiff.orientation())) std::swap(least_width, least_height);
  std::uint32_t step = 1;
  if (least_width || least_height)
    step = std::max(1u, std::min(least_width ? width / least_width : width, least_height ? height / least_height : height));
  Picture stored;
  stored.width = (width + step - 1) / step;
  stored.height = (height + step - 1) / step;
  stored.rgb.assign(std::size_t(stored.width) * stored.height * 3, 0xFF);
  // The rows are read in bands of whole strips or tiles, so that none is decoded twice.
  std::uint32_t unit = 0;
  if (!TIFFGetField(tiff.tiff.get(), TIFFTAG_TILELENGTH, &unit)) unit = tiff.field32(TIFFTAG_ROWSPERSTRIP);
  unit = std::clamp(unit, 1u, height);
  const std::uint32_t band = std::min(height, (63 + unit) / unit * unit);
  std::vector<std::uint32_t> raster(std::size_t(width) * band);
  std::vector<std::uint64_t> sums(std::size_t(stored.width) * 3);
  bool read = true;
  for (std::uint32_t top = 0; top < height && read; top += band) {
    const std::uint32_t rows = std::min(band, height - top);
    std::fill(raster.begin(), raster.end(), 0xFFFFFFFFu);
    reader.row_offset = int(top);
    read = TIFFRGBAImageGet(&reader, raster.data(), width, rows) != 0;
    for (std::uint32_t row = 0; row < rows; ++row) {
      const std::uint32_t y = top + row;
      const std::uint32_t* from = raster.data() + std::size_t(row) * width;
      std::uint64_t* sum = sums.data();
      for (std::uint32_t x = 0; x < width; sum += 3)
        for (const std::uint32_t end = std::min(width, x + step); x < end; ++x) {
          // libtiff gives colours multiplied by their alpha, 255 where the file has none.
          const std::uint32_t alpha = TIFFGetA(from[x]);
          sum[0] += on_white(TIFFGetR(from[x]), alpha, true);
          sum[1] += on_white(TIFFGetG(from[x]), alpha, true);
          sum[2] += on_white(TIFFGetB(from[x]), alpha, true);
        }
      // A block's last row, or the picture's: its averages are written.
      if ((y + 1) % step != 0 && y + 1 != height) continue;
      const std::uint32_t block_rows = y % step + 1;
      std::uint8_t* to = stored.rgb.data() + std::size_t(y / step) * stored.width * 3;
      for (std::uint32_t column = 0; column < stored.width; ++column) {
        const std::uint64_t points = std::uint64_t(block_rows) * (std::min(width, (column + 1) * step) - column * step);
        for (int c = 0; c < 3; ++c) *to++ = std::uint8_t((sums[column * 3 + c] + points / 2) / points);
      }
      std::fill(sums.begin(), sums.end(), 0);
    }
  }
  std::uint32_t icclength = 0;
  void* icc = nullptr;
  if (TIFFGetField(tiff.tiff.get(), TIFFTAG_ICCPROFILE, &icclength, &icc))
    icc_to_srgb(stored, static_cast<const std::uint8_t*>(icc), icclength);
  Decoded decoded = whole(turned_upright(std::move(stored), tiff.orientation()));
  if (!read) {
    decoded.complete = false;
    decoded.problem = "it is damaged or cut short: only part of the picture could be decoded";
  }
  return decoded;
}

}  // namespace pictures
