/*
 * Sets up libjpeg's error handling so that a fatal error formats its message into JpegErrors and
 * jumps back to the setjmp in guarded, while warnings only add to a count. header reads the header
 * with the APP1 and APP2 segments kept, and the segment lookups then scan that kept list.
 */
#include "pictures/jpeg_decompressor.h"

#include <cstring>

namespace pictures {
namespace {

// The cast holds because manager is JpegErrors' first member, so info->err points at the whole
// struct; the jump lands in guarded's setjmp, which then returns false.
[[noreturn]] void escape(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->escape, 1);
}

// Warnings are counted, not printed.
void count(j_common_ptr info, int level) {
  // Negative levels are warnings; the others are trace messages, which are dropped.
  if (level < 0) ++info->err->num_warnings;
}

// The kept segment of the kind that starts with the signature, or null.
jpeg_saved_marker_ptr segment(const jpeg_decompress_struct& info, int marker, const char* signature, std::size_t length) {
  // The length check wants at least one byte after the signature, so a segment that is only the
  // signature is passed over.
  for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
    if (m->marker == marker && m->data_length > length && std::memcmp(m->data, signature, length) == 0) return m;
  return nullptr;
}

}  // namespace

JpegDecompressor::JpegDecompressor() {
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = escape;
  errors.manager.emit_message = count;
  jpeg_create_decompress(&info);
}

JpegDecompressor::~JpegDecompressor() { jpeg_destroy_decompress(&info); }

bool JpegDecompressor::header(const std::uint8_t* data, std::size_t size) {
  return guarded([&] {
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
  });
}

jpeg_saved_marker_ptr JpegDecompressor::exif_segment() const { return segment(info, JPEG_APP0 + 1, "Exif\0\0", 6); }

ExifFacts JpegDecompressor::exif() const {
  const jpeg_saved_marker_ptr found = exif_segment();
  return found ? read_exif(found->data + 6, found->data_length - 6) : ExifFacts{};
}

bool JpegDecompressor::has_icc_profile() const { return segment(info, JPEG_APP0 + 2, "ICC_PROFILE\0", 12); }

}  // namespace pictures
