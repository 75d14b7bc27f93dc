/*
 * Decodes JPEG bytes straight into a QImage with libjpeg-turbo. It reads the header, asks for BGRX
 * output scaled by eighths/8, and writes each scanline into the image's own row, with no copy
 * between.
 */
#include "bench/support/bare_jpeg.h"

#include <cstdio>

#include <jpeglib.h>

namespace fotivo::bench {

QImage barejpeg(const unsigned char* data, std::size_t size, unsigned eighths) {
  jpeg_decompress_struct decoder{};
  jpeg_error_mgr errors{};
  decoder.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&decoder);
    return {};
  }
  // Format_RGB32 holds each pixel as 0xffRRGGBB in a 32-bit word, which a little-endian machine
  // lays out as B, G, R, X, so rows need no conversion.
  decoder.out_color_space = JCS_EXT_BGRX;
  decoder.scale_num = eighths;
  decoder.scale_denom = 8;
  // With eighths 4, a 4000x3000 picture comes out at 2000x1500.
  if (eighths < 8) {
    decoder.dct_method = JDCT_IFAST;
    decoder.do_fancy_upsampling = FALSE;
  }
  jpeg_start_decompress(&decoder);
  QImage image(int(decoder.output_width), int(decoder.output_height), QImage::Format_RGB32);
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = image.scanLine(int(decoder.output_scanline));
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  return image;
}

}  // namespace fotivo::bench
