// TIFF through libtiff: the first page, any bit depth and colour model libtiff's RGBA reader
// takes (8 and 16 bits, palettes, grey, CMYK, YCbCr), its orientation tag and ICC profile.
#include <tiffio.h>

#include <cstring>
#include <memory>
#include <mutex>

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

Facts tiff_facts(const std::uint8_t* data, std::size_t size) {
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

Decoded tiff_decode(const std::uint8_t* data, std::size_t size, std::uint32_t, std::uint32_t) {
  const Tiff tiff(data, size);
  char why[1024] = "";
  if (!tiff.tiff || !TIFFRGBAImageOK(tiff.tiff.get(), why)) return failed(unreadable);
  TIFFRGBAImage reader;
  if (!TIFFRGBAImageBegin(&reader, tiff.tiff.get(), 0, why)) return failed(unreadable);
  const std::unique_ptr<TIFFRGBAImage, decltype(&TIFFRGBAImageEnd)> ended(&reader, &TIFFRGBAImageEnd);
  // The points in the order the file stores them; the orientation turns them afterwards.
  reader.req_orientation = reader.orientation;
  if (std::string problem = too_large(reader.width, reader.height, 7); !problem.empty()) return failed(problem);
  std::vector<std::uint32_t> raster(std::size_t(reader.width) * reader.height, 0xFFFFFFFFu);
  const bool read = TIFFRGBAImageGet(&reader, raster.data(), reader.width, reader.height) != 0;
  Picture stored;
  stored.width = reader.width;
  stored.height = reader.height;
  stored.rgb.resize(raster.size() * 3);
  std::uint8_t* to = stored.rgb.data();
  for (const std::uint32_t point : raster) {
    *to++ = std::uint8_t(TIFFGetR(point));
    *to++ = std::uint8_t(TIFFGetG(point));
    *to++ = std::uint8_t(TIFFGetB(point));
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
