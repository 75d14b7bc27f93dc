#include "app/jpeg_thumbnail.h"

#include "pictures/jpeg_decompressor.h"

namespace fotivo {
namespace {

using pictures::JpegDecompressor;

// The decompressor over the file's bytes with its header read, or false when the file is no
// JPEG that shows as it is stored: one that needs turning, or whose colours an ICC profile
// describes, goes through the general reader.
bool readheader(JpegDecompressor& jpeg, const std::uint8_t* data, std::size_t size) {
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8) return false;
  return jpeg.header(data, size) && jpeg.exif().orientation == 1 && !jpeg.has_icc_profile();
}

}  // namespace

std::optional<QSize> uprightjpegsize(const std::uint8_t* data, std::size_t size) {
  JpegDecompressor jpeg;
  if (!readheader(jpeg, data, size)) return std::nullopt;
  return QSize(int(jpeg.info.image_width), int(jpeg.info.image_height));
}

QImage uprightjpegthumbnail(const std::uint8_t* data, std::size_t size, QSize fitted) {
  if (fitted.isEmpty()) return {};
  JpegDecompressor jpeg;
  jpeg_decompress_struct& info = jpeg.info;
  if (!readheader(jpeg, data, size)) return {};
  const bool started = jpeg.guarded([&] {
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) return false;
    // The largest reduction, in eighths, that still gives at least the fitted size.
    unsigned eighths = 1;
    while (eighths < 8 && (info.image_width * eighths < 8 * unsigned(fitted.width()) ||
                           info.image_height * eighths < 8 * unsigned(fitted.height())))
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
    // Qt's 32-bit RGB in its byte order, so that the decoder writes the pixels in place.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    return bool(jpeg_start_decompress(&info));
  });
  if (!started) return {};
  QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
  if (image.isNull()) return {};
  const bool decoded = jpeg.guarded([&] {
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = image.scanLine(int(info.output_scanline));
      jpeg_read_scanlines(&info, &row, 1);
    }
    return bool(jpeg_finish_decompress(&info));
  });
  if (!decoded) return {};
  return image.size() == fitted ? image : image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace fotivo
