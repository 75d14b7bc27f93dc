// JPEG through libjpeg-turbo: reduced DCT scaling for small renditions, the Exif block's
// orientation and date, the ICC profile of the APP2 segments, CMYK turned into RGB.
#include <cstdlib>
#include <memory>

#include "pictures/colour.h"
#include "pictures/jpeg_decompressor.h"
#include "pictures/limits.h"
#include "pictures/orientation.h"
#include "pictures/readers.h"
#include "pictures/tiff_structure.h"

namespace pictures {
namespace {

// The largest reduction (1/8 at most) that still covers the least size; none for full size.
unsigned denominator(const jpeg_decompress_struct& info, std::uint32_t least_width, std::uint32_t least_height) {
  // A least size of 0 by 0 asks for full size.
  if (least_width == 0 && least_height == 0) return 1;
  // Starts at 1/8 and halves while the reduced image is too small: for 4000 x 3000 and a least
  // size of 600 x 400, 4000/8 = 500 is under 600, so d becomes 4, where 1000 x 750 covers it.
  unsigned d = 8;
  while (d > 1 && (info.image_width / d < least_width || info.image_height / d < least_height)) d /= 2;
  return d;
}

// CMYK rows to RGB; Adobe's files store the inks inverted.
void cmyk_to_rgb(const std::uint8_t* cmyk, std::uint8_t* rgb, std::uint32_t width, bool inverted) {
  for (std::uint32_t x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    // Plain CMYK is inverted into the Adobe form, where 255 means no ink, then each channel is
    // scaled by k: with k = 0 every channel is 0, and an inverted c of 255 with k of 128 gives
    // 128.
    const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
    for (int c = 0; c < 3; ++c) rgb[c] = std::uint8_t((inverted ? cmyk[c] : 255u - cmyk[c]) * k / 255);
  }
}

Decoded decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width, std::uint32_t least_height,
               bool turn) {
  JpegDecompressor jpeg;
  jpeg_decompress_struct& info = jpeg.info;
  if (!jpeg.header(data, size)) return failed("it is not a JPEG that can be read (" + jpeg.why() + ")");
  // turn is false for the stored picture and for the Exif thumbnail, whose orientation
  // jpeg_exif_thumbnail applies itself.
  const int orientation = turn ? jpeg.exif().orientation : 1;
  // The limit is checked on the full size, before any reduction, at 4 bytes a point.
  if (std::string problem = too_large(info.image_width, info.image_height, 4); !problem.empty())
    return failed(problem);
  // The least size is asked of the upright picture; where the orientation swaps the sides, the
  // stored width must cover the least height.
  if (swaps_sides(orientation)) std::swap(least_width, least_height);
  std::uint8_t* icc = nullptr;
  unsigned int icclength = 0;
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // The ICC profile is read after header kept the APP2 segments and before decompression starts;
  // profile frees it below whether or not this step succeeded.
  const bool started = jpeg.guarded([&] {
    jpeg_read_icc_profile(&info, &icc, &icclength);
    info.scale_num = 1;
    info.scale_denom = denominator(info, least_width, least_height);
    info.do_block_smoothing = FALSE;
    // CMYK and YCCK are asked for as four inks that cmyk_to_rgb turns into RGB; everything else
    // comes out as RGB directly.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    return bool(jpeg_start_decompress(&info));
  });
  const std::unique_ptr<std::uint8_t, decltype(&std::free)> profile(icc, &std::free);
  if (!started) return failed("it is not a JPEG that can be read (" + jpeg.why() + ")");
  Picture stored;
  stored.width = info.output_width;
  stored.height = info.output_height;
  // Zero-filled, so rows that a damaged file never delivers stay black.
  stored.rgb.assign(std::size_t(stored.width) * stored.height * 3, 0);
  std::vector<std::uint8_t> inks(cmyk ? std::size_t(stored.width) * 4 : 0);
  const bool finished = jpeg.guarded([&] {
    while (info.output_scanline < info.output_height) {
      // Each row is decoded straight into its place in rgb, or into inks for CMYK and then
      // converted into that place.
      std::uint8_t* rgb = stored.rgb.data() + std::size_t(info.output_scanline) * stored.width * 3;
      JSAMPROW row = cmyk ? inks.data() : rgb;
      if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
      if (cmyk) cmyk_to_rgb(inks.data(), rgb, stored.width, info.saw_Adobe_marker);
    }
    return bool(jpeg_finish_decompress(&info));
  });
  // Only a file with no decoded row fails; one that stopped part-way keeps the rows read and is
  // marked incomplete below.
  if (!finished && info.output_scanline == 0) return failed("it is damaged (" + jpeg.why() + ")");
  // For CMYK the profile is left unapplied, since the RGB here was made from the inks and not by
  // that profile.
  if (!cmyk) icc_to_srgb(stored, icc, icclength);
  Decoded decoded = whole(turned_upright(std::move(stored), orientation));
  // libjpeg's warnings also mark the result incomplete even when every row was read.
  if (!finished || jpeg.warnings() > 0) {
    decoded.complete = false;
    decoded.problem = "it is damaged or cut short: only part of the picture could be decoded";
  }
  return decoded;
}

}  // namespace

Facts jpeg_facts(const std::uint8_t* data, std::size_t size, std::uint64_t) {
  JpegDecompressor jpeg;
  if (!jpeg.header(data, size))
    return failed_facts(Format::jpeg, "it is not a JPEG that can be read (" + jpeg.why() + ")");
  const ExifFacts found = jpeg.exif();
  Facts facts;
  facts.format = Format::jpeg;
  facts.orientation = found.orientation;
  facts.taken = found.taken;
  // The sides are given upright: swapped where the orientation swaps them.
  facts.width = swaps_sides(found.orientation) ? jpeg.info.image_height : jpeg.info.image_width;
  facts.height = swaps_sides(found.orientation) ? jpeg.info.image_width : jpeg.info.image_height;
  return facts;
}

Decoded jpeg_decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width,
                    std::uint32_t least_height) {
  return decode(data, size, least_width, least_height, true);
}

Decoded jpeg_decode_stored(const std::uint8_t* data, std::size_t size, std::uint32_t least_width,
                           std::uint32_t least_height) {
  return decode(data, size, least_width, least_height, false);
}

Decoded jpeg_exif_thumbnail(const std::uint8_t* data, std::size_t size) {
  JpegDecompressor jpeg;
  if (!jpeg.header(data, size)) return failed("it is not a JPEG that can be read (" + jpeg.why() + ")");
  const jpeg_saved_marker_ptr marker = jpeg.exif_segment();
  constexpr const char* none = "it holds no Exif thumbnail";
  if (!marker) return failed(none);
  const std::uint8_t* block = marker->data + 6;
  const std::size_t length = marker->data_length - 6;
  // The thumbnail is the JPEG that the directory after the first one names.
  const TiffStructure tiff(block, length);
  // A second directory of 0 is taken as none and is rejected by the check below.
  const std::uint32_t second = tiff.valid() ? tiff.next(tiff.first()) : 0;
  // 0x0201 and 0x0202 hold the thumbnail's offset and byte count within the TIFF block.
  const auto offset = tiff.value(second, 0x0201), bytes = tiff.value(second, 0x0202);
  // The offset and count must lie within the block; the count is compared with length - offset so
  // that the sum cannot overflow.
  if (second == 0 || !offset || !bytes || *bytes == 0 || *offset > length || *bytes > length - *offset)
    return failed(none);
  // Decoded whole and unturned: the outer file's orientation is applied below instead.
  Decoded thumbnail = decode(block + *offset, *bytes, 0, 0, false);
  // A failed decode has no points and is returned with its own problem.
  if (thumbnail.picture.rgb.empty()) return thumbnail;
  // It is in the colours of the picture, which its own file seldom says.
  std::uint8_t* icc = nullptr;
  unsigned int icclength = 0;
  // The profile comes from the outer file's APP2 segments, which header kept.
  if (jpeg.guarded([&] { return bool(jpeg_read_icc_profile(&jpeg.info, &icc, &icclength)); })) {
    icc_to_srgb(thumbnail.picture, icc, icclength);
    std::free(icc);
  }
  thumbnail.picture = turned_upright(std::move(thumbnail.picture), jpeg.exif().orientation);
  return thumbnail;
}

}  // namespace pictures
