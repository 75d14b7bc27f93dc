#include "pictures/upright_jpeg.h"

#include <bit>
#include <new>

#include "pictures/jpeg_decompressor.h"

namespace pictures {
namespace {

// The decompressor over the file's bytes with its header read, or false when the file is no
// JPEG that shows as it is stored: one that needs turning, or whose colours an ICC profile
// describes, goes through decode.
bool read_header(JpegDecompressor& jpeg, const std::uint8_t* data, std::size_t size) {
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8) return false;
  return jpeg.header(data, size) && jpeg.exif().orientation == 1 && !jpeg.has_icc_profile();
}

}  // namespace

std::optional<Size> upright_jpeg_size(const std::uint8_t* data, std::size_t size) {
  JpegDecompressor jpeg;
  if (!read_header(jpeg, data, size)) return std::nullopt;
  return Size{jpeg.info.image_width, jpeg.info.image_height};
}

std::optional<Dots> decode_upright_jpeg(const std::uint8_t* data, std::size_t size, Size least) {
  JpegDecompressor jpeg;
  jpeg_decompress_struct& info = jpeg.info;
  if (!read_header(jpeg, data, size)) return std::nullopt;
  const bool started = jpeg.guarded([&] {
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) return false;
    // The largest reduction, in eighths, that still gives at least the size asked.
    unsigned eighths = 1;
    while (eighths < 8 && (std::uint64_t(info.image_width) * eighths < 8 * std::uint64_t(least.width) ||
                           std::uint64_t(info.image_height) * eighths < 8 * std::uint64_t(least.height)))
      ++eighths;
    info.scale_num = eighths;
    info.scale_denom = 8;
    // At an eighth each block gives one dot and the rendition is scaled down further: plain
    // colour upsampling and the fast DCT make no visible difference there. Larger renditions
    // keep the careful settings.
    const bool eighth = eighths == 1;
    info.do_fancy_upsampling = eighth ? FALSE : TRUE;
    info.do_block_smoothing = FALSE;
    info.dct_method = eighth ? JDCT_IFAST : JDCT_ISLOW;
    // 0xffRRGGBB in the processor's byte order, so that the decoder writes the dots in place.
    info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    return bool(jpeg_start_decompress(&info));
  });
  if (!started) return std::nullopt;
  // Left unset: the decoder writes every dot.
  Dots decoded{{info.output_width, info.output_height},
               std::unique_ptr<std::uint32_t[]>(new (std::nothrow)
                                                    std::uint32_t[std::size_t(info.output_width) * info.output_height])};
  if (!decoded.dots) return std::nullopt;
  const bool finished = jpeg.guarded([&] {
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = reinterpret_cast<JSAMPROW>(decoded.dots.get() + std::size_t(info.output_scanline) * info.output_width);
      jpeg_read_scanlines(&info, &row, 1);
    }
    return bool(jpeg_finish_decompress(&info));
  });
  if (!finished) return std::nullopt;
  return decoded;
}

}  // namespace pictures
