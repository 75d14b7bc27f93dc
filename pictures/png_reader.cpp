// PNG through libpng's simplified reader: every bit depth and colour type to 8-bit RGB,
// transparent parts on white.
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "pictures/colour.h"
#include "pictures/limits.h"
#include "pictures/readers.h"

namespace pictures {
namespace {

constexpr std::size_t largest_profile = 4 << 20;

std::uint32_t big32(const std::uint8_t* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The ICC profile of the iCCP chunk (a name, a compression method, the zlib stream); empty
// when there is none. The chunks before the picture data are looked through.
std::vector<std::uint8_t> icc_profile(const std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 8; at + 8 <= size;) {
    const std::uint32_t length = big32(data + at);
    const std::uint8_t* type = data + at + 4;
    if (length > size - at - 8 || std::memcmp(type, "IDAT", 4) == 0) break;
    if (std::memcmp(type, "iCCP", 4) == 0) {
      const std::uint8_t* body = data + at + 8;
      const auto* name_end = static_cast<const std::uint8_t*>(std::memchr(body, 0, length));
      if (!name_end || name_end + 2 > body + length) return {};
      z_stream stream{};
      if (inflateInit(&stream) != Z_OK) return {};
      std::vector<std::uint8_t> profile(largest_profile);
      stream.next_in = const_cast<std::uint8_t*>(name_end + 2);
      stream.avail_in = uInt(body + length - (name_end + 2));
      stream.next_out = profile.data();
      stream.avail_out = uInt(profile.size());
      const int result = inflate(&stream, Z_FINISH);
      profile.resize(result == Z_STREAM_END ? stream.total_out : 0);
      inflateEnd(&stream);
      return profile;
    }
    at += 12 + std::size_t(length);
  }
  return {};
}

// libpng's simplified reader over the bytes, its header read.
struct PngImage {
  png_image image{};
  PngImage(const std::uint8_t* data, std::size_t size) {
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, data, size);
  }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  bool ok() const { return PNG_IMAGE_FAILED(image) == 0 && image.width > 0 && image.height > 0; }
  std::string why() const { return std::string("it is not a PNG that can be read (") + image.message + ")"; }
};

}  // namespace

Facts png_facts(const std::uint8_t* data, std::size_t size, std::uint64_t) {
  PngImage png(data, size);
  if (!png.ok()) return failed_facts(Format::png, png.why());
  Facts facts;
  facts.format = Format::png;
  facts.width = png.image.width;
  facts.height = png.image.height;
  return facts;
}

Decoded png_decode(const std::uint8_t* data, std::size_t size, std::uint32_t, std::uint32_t) {
  PngImage png(data, size);
  if (!png.ok()) return failed(png.why());
  if (std::string problem = too_large(png.image.width, png.image.height, 4); !problem.empty()) return failed(problem);
  png.image.format = PNG_FORMAT_RGB;
  Picture picture;
  picture.width = png.image.width;
  picture.height = png.image.height;
  // Without a background colour libpng lays transparent parts over what the buffer holds.
  picture.rgb.assign(PNG_IMAGE_SIZE(png.image), 0xFF);
  if (png_image_finish_read(&png.image, nullptr, picture.rgb.data(), 0, nullptr) == 0) return failed(png.why());
  const std::vector<std::uint8_t> icc = icc_profile(data, size);
  icc_to_srgb(picture, icc.data(), icc.size());
  return whole(std::move(picture));
}

}  // namespace pictures
