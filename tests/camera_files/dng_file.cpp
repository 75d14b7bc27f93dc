/*
 * Builds a DNG file from 8-bit sRGB pixels, using a small TIFF writer that lays the file out back
 * to front. make_dng first appends the pixel blocks: the undeveloped 16-bit linear samples and a
 * JPEG of the same pixels. It then writes an optional directory for the date taken, then the
 * undeveloped directory, and last the preview directory, which points to all of them. Each
 * directory can name any offset it needs, because everything it points to was written before it.
 * TiffBuilder's queued entries are the only state carried from one call to the next.
 */
#include "tests/camera_files/dng_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "tests/camera_files/camera_files.h"

namespace tqsdk::test {
namespace {

enum Type : uint16_t { byte = 1, ascii = 2, short_ = 3, long_ = 4, rational = 5, srational = 10 };

// A little-endian TIFF file built from the back: the data first, then each directory,
// so that every offset is known when a directory is written.
class TiffBuilder {
 public:
  // Header: little-endian byte order, 42, and a first-directory offset of zero that finish()
  // patches later.
  TiffBuilder() : out_{'I', 'I', 42, 0, 0, 0, 0, 0} {}

  // Answers where the block starts and pads an odd length with one zero byte, so every later block
  // and directory starts on an even offset; e.g. with a size of 8, five bytes land at 8 and the
  // size becomes 14.
  uint32_t add(const std::vector<uint8_t>& data) {
    const auto at = uint32_t(out_.size());
    out_.insert(out_.end(), data.begin(), data.end());
    if (out_.size() % 2) out_.push_back(0);
    return at;
  }

  // Each value is cut to the type's width, low byte first; rational types count one per two values
  // (numerator, denominator), so 18 values give a count of 9.
  void entry(uint16_t tag, Type type, std::vector<uint32_t> values) {
    std::vector<uint8_t> bytes;
    for (uint32_t v : values)
      for (size_t i = 0; i < width(type); ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    const uint32_t count = type == rational || type == srational ? uint32_t(values.size() / 2) : uint32_t(values.size());
    entries_.push_back({tag, type, count, bytes});
  }
  // The count includes the closing zero, so "Tests" has a count of 6 and, being over four bytes,
  // goes out of line.
  void text(uint16_t tag, const std::string& value) {
    std::vector<uint8_t> bytes(value.begin(), value.end());
    bytes.push_back(0);
    entries_.push_back({tag, ascii, uint32_t(bytes.size()), bytes});
  }

  // Writes the entries given since the last directory; answers its offset.
  uint32_t directory() {
    // Entries go out in tag order whatever order they were queued in; values over four bytes are
    // appended first, so their offsets are known and the directory starts after them.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    std::vector<uint32_t> values;
    for (Entry& e : entries_) values.push_back(e.bytes.size() <= 4 ? 0 : add(e.bytes));
    const auto at = uint32_t(out_.size());
    put(uint16_t(entries_.size()), 2);
    for (size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      put(e.tag, 2);
      put(e.type, 2);
      put(e.count, 4);
      // Four bytes or fewer sit in the entry itself, zero-padded at the end: one short 1 becomes
      // 01 00 00 00.
      if (e.bytes.size() <= 4) {
        std::vector<uint8_t> inline_(4, 0);
        std::copy(e.bytes.begin(), e.bytes.end(), inline_.begin());
        out_.insert(out_.end(), inline_.begin(), inline_.end());
      } else {
        put(values[i], 4);
      }
    }
    // The next-directory offset is always zero, since directories link only through entries that
    // hold their offsets; clearing the queue starts the next directory empty.
    put(0, 4);
    entries_.clear();
    return at;
  }

  // The buffer is moved out, so this must be the last call on the builder.
  std::vector<uint8_t> finish(uint32_t first) {
    for (int i = 0; i < 4; ++i) out_[4 + i] = uint8_t(first >> (8 * i));
    return std::move(out_);
  }

 private:
  struct Entry {
    uint16_t tag;
    Type type;
    uint32_t count;
    std::vector<uint8_t> bytes;
  };
  static size_t width(Type type) { return type == short_ ? 2 : type == byte || type == ascii ? 1 : 4; }
  void put(uint32_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) out_.push_back(uint8_t(value >> (8 * i)));
  }

  std::vector<uint8_t> out_;
  std::vector<Entry> entries_;
};

// sRGB's decoding curve, from 8 bits to linear 0..1; e.g. 10 gives 10/255/12.92 ≈ 0.00304, which
// make_dng scales to 199 of 65535.
double linear(uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::vector<uint8_t> make_dng(const Sample& sample, const std::vector<uint8_t>& rgb) {
  const uint32_t w = sample.width, h = sample.height;
  TiffBuilder tiff;
  // Two bytes a sample, low byte first, so raw holds w × h × 6 bytes.
  std::vector<uint8_t> raw(rgb.size() * 2);
  for (size_t i = 0; i < rgb.size(); ++i) {
    const auto v = uint16_t(std::lround(linear(rgb[i]) * 65535));
    raw[2 * i] = uint8_t(v);
    raw[2 * i + 1] = uint8_t(v >> 8);
  }
  const uint32_t rawat = tiff.add(raw);
  const std::vector<uint8_t> preview = jpeg_of(rgb, w, h, sample.quality);
  const uint32_t previewat = tiff.add(preview);

  // Stays zero when there is no date, and then the preview directory leaves out its pointer.
  uint32_t exif = 0;
  if (!sample.taken.empty()) {
    tiff.text(0x9003, sample.taken);
    exif = tiff.directory();
  }

  // The undeveloped picture: linear RGB in the camera's own colours, which are sRGB's.
  tiff.entry(0x00FE, long_, {0});
  tiff.entry(0x0100, long_, {w});
  tiff.entry(0x0101, long_, {h});
  tiff.entry(0x0102, short_, {16, 16, 16});
  tiff.entry(0x0103, short_, {1});
  tiff.entry(0x0106, short_, {34892});
  tiff.entry(0x0111, long_, {rawat});
  tiff.entry(0x0115, short_, {3});
  tiff.entry(0x0116, long_, {h});
  tiff.entry(0x0117, long_, {uint32_t(raw.size())});
  tiff.entry(0x011C, short_, {1});
  tiff.entry(0xC61D, long_, {65535, 65535, 65535});
  const uint32_t undeveloped = tiff.directory();

  // The preview, with the file's own facts.
  tiff.entry(0x00FE, long_, {1});
  tiff.entry(0x0100, long_, {w});
  tiff.entry(0x0101, long_, {h});
  tiff.entry(0x0102, short_, {8, 8, 8});
  tiff.entry(0x0103, short_, {7});
  tiff.entry(0x0106, short_, {6});
  tiff.text(0x010F, "Tests");
  tiff.text(0x0110, "Linear One");
  tiff.entry(0x0111, long_, {previewat});
  tiff.entry(0x0112, short_, {sample.orientation});
  tiff.entry(0x0115, short_, {3});
  tiff.entry(0x0116, long_, {h});
  tiff.entry(0x0117, long_, {uint32_t(preview.size())});
  tiff.entry(0x011C, short_, {1});
  if (!sample.taken.empty()) tiff.text(0x0132, sample.taken);
  tiff.entry(0x014A, long_, {undeveloped});
  if (exif != 0) tiff.entry(0x8769, long_, {exif});
  tiff.entry(0xC612, byte, {1, 4, 0, 0});
  tiff.entry(0xC613, byte, {1, 1, 0, 0});
  tiff.text(0xC614, "Tests Linear One");
  // XYZ to the camera's colours (linear sRGB), in ten-thousandths.
  const int32_t matrix[9] = {32406, -15372, -4986, -9689, 18758, 415, 557, -2040, 10570};
  // Negative elements keep their two's-complement bits: -15372 is written as 0xFFFFC3F4, which
  // reads back as -1.5372 in an srational.
  std::vector<uint32_t> fractions;
  for (int32_t m : matrix) {
    fractions.push_back(uint32_t(m));
    fractions.push_back(10000);
  }
  tiff.entry(0xC621, srational, fractions);
  tiff.entry(0xC628, rational, {1, 1, 1, 1, 1, 1});
  tiff.entry(0xC65A, short_, {21});
  // Written last, the preview directory becomes the file's first.
  return tiff.finish(tiff.directory());
}

}  // namespace tqsdk::test
