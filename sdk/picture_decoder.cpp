/*
 * Decodes a JPEG or PNG file held in memory into 24-bit RGB rows from the top, and turns a decoded
 * picture upright by an orientation code. decode_picture picks the decoder from the first two
 * bytes. decode_jpeg catches libjpeg errors by jumping back from error_exit to its setjmp point.
 * decode_png uses libpng's simplified reading calls. turn_upright copies each point into a new
 * buffer, whose sides are swapped for quarter turns.
 */
#include "sdk/picture_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace tqsdk {
namespace {

// `manager` must stay the first member, because error_exit gets only the jpeg_error_mgr pointer
// and casts it back to the whole ErrorTrap to reach `jump`.
struct ErrorTrap {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg requires error_exit never to return, so it jumps back to decode_jpeg's setjmp, which
// then sees 1.
[[noreturn]] void error_exit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1); }
// Drops libjpeg's warnings and messages instead of printing them.
void output_message(j_common_ptr) {}

// Only plain data and the caller's vector (sized before any libjpeg call that can fail
// after it) live here, since a libjpeg error leaves by longjmp.
bool decode_jpeg(const uint8_t* data, size_t size, uint32_t largest, uint32_t least, Pixels& out) {
  jpeg_decompress_struct cinfo;
  ErrorTrap trap;
  cinfo.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = error_exit;
  trap.manager.output_message = output_message;
  // Reached again, with a nonzero value, after any libjpeg error; the decompressor is released
  // there.
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // Checked on the header alone, before anything is decoded or allocated.
  if (cinfo.image_width > largest || cinfo.image_height > largest) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_RGB;
  cinfo.scale_num = 1;
  cinfo.scale_denom = 1;
  // Each halving is kept while the next one would still cover `least`. For example, 4000x3000 with
  // least 500 stops at 1/4: 3000/8 = 375 falls short, so the output is 1000x750.
  if (least != 0)
    while (cinfo.scale_denom < 8 && cinfo.image_width / (cinfo.scale_denom * 2) >= least &&
           cinfo.image_height / (cinfo.scale_denom * 2) >= least)
      cinfo.scale_denom *= 2;
  cinfo.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&cinfo);
  out.width = cinfo.output_width;
  out.height = cinfo.output_height;
  // Sized only after jpeg_start_decompress, because output_width and output_height include the
  // chosen scale only from then on.
  out.rgb.resize(size_t(out.width) * out.height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Each scanline is decoded straight into its own row of `out`.
    JSAMPROW row = out.rgb.data() + size_t(cinfo.output_scanline) * out.width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool decode_png(const uint8_t* data, size_t size, uint32_t largest, Pixels& out) {
  png_image image;
  // The simplified API requires a zeroed png_image with its version set before reading begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  if (image.width == 0 || image.height == 0 || image.width > largest || image.height > largest) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  out.width = image.width;
  out.height = image.height;
  out.rgb.resize(size_t(out.width) * out.height * 3);
  // A row stride of 0 makes libpng use packed rows of width*3 bytes, which is the layout of
  // out.rgb.
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace

std::optional<Pixels> decode_picture(const uint8_t* data, size_t size, uint32_t largest, uint32_t least) {
  Pixels pixels;
  // Any data not opening with the JPEG marker FF D8 goes to the PNG decoder, which refuses data of
  // any other kind.
  if (data == nullptr || size < 8) return std::nullopt;
  const bool done = data[0] == 0xFF && data[1] == 0xD8 ? decode_jpeg(data, size, largest, least, pixels)
                                                        : decode_png(data, size, largest, pixels);
  if (!done) return std::nullopt;
  return pixels;
}

Pixels turn_upright(Pixels pixels, uint16_t orientation) {
  // Code 0 and any code above 3 leave the picture unchanged.
  if (orientation == 0 || orientation > 3) return pixels;
  const uint32_t w = pixels.width, h = pixels.height;
  Pixels turned;
  const bool quarter = orientation != 2;
  turned.width = quarter ? h : w;
  turned.height = quarter ? w : h;
  turned.rgb.resize(pixels.rgb.size());
  // Worked example with w=4 and h=2 under code 1: the turned picture is 2 wide and 4 high. The
  // source point (0,0) lands at tx = 1, ty = 0, so the top-left point becomes the top-right one.
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      // Code 1: a quarter turn clockwise makes it upright; 3 anticlockwise; 2 half a turn.
      const uint32_t tx = orientation == 1 ? h - 1 - y : orientation == 3 ? y : w - 1 - x;
      const uint32_t ty = orientation == 1 ? x : orientation == 3 ? w - 1 - x : h - 1 - y;
      std::memcpy(&turned.rgb[(size_t(ty) * turned.width + tx) * 3], &pixels.rgb[(size_t(y) * w + x) * 3], 3);
    }
  return turned;
}

}  // namespace tqsdk
