// libjpeg-turbo's decompressor over bytes in memory, with errors that return to the caller
// instead of ending the program, and what its kept segments tell.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <jpeglib.h>

#include "pictures/exif.h"

namespace pictures {

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

class JpegDecompressor {
 public:
  JpegDecompressor();
  ~JpegDecompressor();
  JpegDecompressor(const JpegDecompressor&) = delete;
  JpegDecompressor& operator=(const JpegDecompressor&) = delete;

  // Runs step, which holds nothing that needs destroying, on the decompressor; false when
  // libjpeg gave up on the file.
  template <typename Step>
  bool guarded(Step step) {
    if (setjmp(errors.escape) != 0) return false;
    return step();
  }

  // Reads the header of the bytes, which must outlive the decompressor, with the Exif and
  // ICC segments kept.
  bool header(const std::uint8_t* data, std::size_t size);
  // The kept Exif segment ("Exif\0\0" and a TIFF structure); null when the file has none.
  jpeg_saved_marker_ptr exif_segment() const;
  // What the Exif segment tells; orientation 1 and no date without one.
  ExifFacts exif() const;
  bool has_icc_profile() const;
  // Why libjpeg gave up, in its words.
  std::string why() const { return errors.message[0] ? errors.message : "it is damaged"; }
  // Warnings of corrupt data or of a file cut short.
  long warnings() const { return errors.manager.num_warnings; }

  JpegErrors errors{};
  jpeg_decompress_struct info{};
};

}  // namespace pictures
