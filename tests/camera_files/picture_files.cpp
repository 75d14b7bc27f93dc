/*
 * Makes test pictures in several formats from one Sample, all built from the two-coloured pixels
 * that halves() returns. make_picture picks the writer by format: libheif for HEIC and AVIF,
 * libwebp's encoder and muxer for WebP, libtiff through a temporary file for TIFF, and make_dng
 * for DNG. HEIF and WebP carry the EXIF block from exif_of, while TIFF and DNG write the
 * orientation and date as their own tags. When displayp3 is set, HEIF, WebP and TIFF embed the ICC
 * profile that display_p3_profile builds with Little CMS.
 */
#include "tests/camera_files/picture_files.h"

#include <lcms2.h>
#include <libheif/heif.h>
#include <tiffio.h>
#include <unistd.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "tests/camera_files/camera_files.h"
#include "tests/camera_files/dng_file.h"

namespace tqsdk::test {
namespace {

// Rows from the top, 3 bytes a pixel.
std::vector<uint8_t> halves(const Sample& sample) {
  std::vector<uint8_t> rgb(size_t(sample.width) * sample.height * 3);
  for (uint32_t y = 0; y < sample.height; ++y)
    for (uint32_t x = 0; x < sample.width; ++x) {
      // Columns below width / 2 take left: width 64 splits 32 and 32, width 5 gives left 2 and
      // right 3.
      const Rgb c = x < sample.width / 2 ? sample.left : sample.right;
      uint8_t* p = &rgb[(size_t(y) * sample.width + x) * 3];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  return rgb;
}

// The EXIF block phones write into a HEIF or WebP file: orientation and date taken.
std::vector<uint8_t> exif_of(const Sample& sample) {
  // Only the date taken, when given, and the orientation; no DateTime and no thumbnail.
  return exif_tiff({sample.taken, "", sample.orientation, false});
}

void check(heif_error error) {
  if (error.code != heif_error_Ok) throw std::runtime_error(error.message);
}

std::vector<uint8_t> make_heif(const Sample& sample, heif_compression_format compression) {
  const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
  heif_encoder* raw = nullptr;
  check(heif_context_get_encoder_for_format(context.get(), compression, &raw));
  const std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoder(raw, heif_encoder_release);
  check(heif_encoder_set_lossy_quality(encoder.get(), sample.quality));
  if (compression == heif_compression_AV1) heif_encoder_set_parameter(encoder.get(), "speed", "8");

  heif_image* rawimage = nullptr;
  check(heif_image_create(int(sample.width), int(sample.height), heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                          &rawimage));
  const std::unique_ptr<heif_image, void (*)(const heif_image*)> image(rawimage, heif_image_release);
  check(heif_image_add_plane(image.get(), heif_channel_interleaved, int(sample.width), int(sample.height), 8));
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
  const std::vector<uint8_t> rgb = halves(sample);
  // Copied one row at a time, because the plane's stride may be larger than width × 3.
  for (uint32_t y = 0; y < sample.height; ++y)
    std::copy_n(&rgb[size_t(y) * sample.width * 3], size_t(sample.width) * 3, plane + size_t(y) * size_t(stride));
  if (sample.displayp3) {
    const std::vector<uint8_t> icc = display_p3_profile();
    check(heif_image_set_raw_color_profile(image.get(), "prof", icc.data(), icc.size()));
  }

  const std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> options(
      heif_encoding_options_alloc(), heif_encoding_options_free);
  // The EXIF orientation passes straight through as libheif's orientation, whose values are EXIF's
  // 1 to 8; the pixels stay as the camera saw them.
  options->image_orientation = heif_orientation(sample.orientation);
  heif_image_handle* handle = nullptr;
  check(heif_context_encode_image(context.get(), image.get(), encoder.get(), options.get(), &handle));
  const std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> primary(handle,
                                                                                       heif_image_handle_release);
  if (sample.thumbnail) {
    heif_image_handle* thumb = nullptr;
    check(heif_context_encode_thumbnail(context.get(), image.get(), primary.get(), encoder.get(), options.get(),
                                        int(std::min<uint32_t>(320, std::max(sample.width, sample.height) / 2)),
                                        &thumb));
    heif_image_handle_release(thumb);
  }
  const std::vector<uint8_t> exif = exif_of(sample);
  check(heif_context_add_exif_metadata(context.get(), primary.get(), exif.data(), int(exif.size())));

  std::vector<uint8_t> out;
  heif_writer writer{};
  writer.writer_api_version = 1;
  writer.write = [](heif_context*, const void* data, size_t size, void* userdata) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(userdata);
    bytes->insert(bytes->end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
  };
  check(heif_context_write(context.get(), &writer, &out));
  return out;
}

std::vector<uint8_t> make_webp(const Sample& sample) {
  const std::vector<uint8_t> rgb = halves(sample);
  uint8_t* encoded = nullptr;
  // Rows are packed width × 3 bytes apart. A size of zero means the encoding failed; otherwise
  // encoded is handed to owned, which frees it with WebPFree.
  const size_t size = WebPEncodeRGB(rgb.data(), int(sample.width), int(sample.height), int(sample.width) * 3,
                                    float(sample.quality), &encoded);
  if (size == 0) throw std::runtime_error("WebP encoding failed");
  const std::unique_ptr<uint8_t, void (*)(void*)> owned(encoded, WebPFree);
  const std::unique_ptr<WebPMux, void (*)(WebPMux*)> mux(WebPMuxNew(), WebPMuxDelete);
  const WebPData image{encoded, size};
  // Copy flag 1 makes the mux keep its own copy of the image and of each chunk.
  WebPMuxSetImage(mux.get(), &image, 1);
  const std::vector<uint8_t> icc = sample.displayp3 ? display_p3_profile() : std::vector<uint8_t>();
  if (!icc.empty()) {
    const WebPData chunk{icc.data(), icc.size()};
    WebPMuxSetChunk(mux.get(), "ICCP", &chunk, 1);
  }
  // The EXIF chunk is set even without a date, since it always carries the orientation.
  const std::vector<uint8_t> exif = exif_of(sample);
  const WebPData exifchunk{exif.data(), exif.size()};
  WebPMuxSetChunk(mux.get(), "EXIF", &exifchunk, 1);
  WebPData assembled{};
  if (WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK) throw std::runtime_error("WebP muxing failed");
  // The assembled bytes are copied out before WebPDataClear frees them.
  std::vector<uint8_t> out(assembled.bytes, assembled.bytes + assembled.size);
  WebPDataClear(&assembled);
  return out;
}

// A 16-bit RGB TIFF of two pages: the picture, then a green page that must not be shown.
std::vector<uint8_t> make_tiff(const Sample& sample) {
  // libtiff writes to a named file here, so the bytes go through a file made by mkstemp, which is
  // read back and then removed; the descriptor is closed at once because TIFFOpen opens the file
  // by name.
  char name[] = "/tmp/fotivo-tiff-XXXXXX";
  const int descriptor = mkstemp(name);
  if (descriptor < 0) throw std::runtime_error("no temporary file");
  close(descriptor);
  TIFF* tiff = TIFFOpen(name, "w");
  const std::vector<uint8_t> icc = sample.displayp3 ? display_p3_profile() : std::vector<uint8_t>();
  for (int page = 0; page < 2; ++page) {
    Sample shown = sample;
    // The second page is all green and marked as a page, so a reader that shows it shows the wrong
    // colour.
    if (page == 1) shown.left = shown.right = {0, 255, 0};
    const std::vector<uint8_t> rgb = halves(shown);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, sample.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, sample.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, sample.orientation);
    // The date goes into TIFF's DateTime tag.
    if (!sample.taken.empty()) TIFFSetField(tiff, TIFFTAG_DATETIME, sample.taken.c_str());
    if (!icc.empty()) TIFFSetField(tiff, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.data());
    if (page == 1) TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    std::vector<uint16_t> row(size_t(sample.width) * 3);
    for (uint32_t y = 0; y < sample.height; ++y) {
      // Widening by 257 fills the 16-bit range: 255 gives 65535 and 128 gives 32896.
      for (size_t i = 0; i < row.size(); ++i) row[i] = uint16_t(rgb[size_t(y) * row.size() + i] * 257);
      TIFFWriteScanline(tiff, row.data(), y, 0);
    }
    TIFFWriteDirectory(tiff);
  }
  TIFFClose(tiff);
  std::vector<uint8_t> out = read_bytes(name);
  std::filesystem::remove(name);
  return out;
}

}  // namespace

std::vector<uint8_t> display_p3_profile() {
  const cmsCIExyY white = {0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries = {{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
  // Parameters of Little CMS's parametric curve type 4 (gamma, a, b, c, d), set to sRGB's curve;
  // the one curve serves all three channels.
  const cmsFloat64Number srgbcurve[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
  cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgbcurve);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(curve);
  cmsMLU* description = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(description, "en", "US", "Display P3");
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
  cmsMLUfree(description);
  cmsUInt32Number size = 0;
  // The first call, with no buffer, only reports the size; the second fills a buffer of that size.
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::vector<uint8_t> icc(size);
  cmsSaveProfileToMem(profile, icc.data(), &size);
  cmsCloseProfile(profile);
  return icc;
}

std::vector<uint8_t> make_picture(Format format, const Sample& sample) {
  switch (format) {
    case Format::heic: return make_heif(sample, heif_compression_HEVC);
    case Format::avif: return make_heif(sample, heif_compression_AV1);
    case Format::webp: return make_webp(sample);
    case Format::tiff: return make_tiff(sample);
    // A value outside the enum leaves the switch and gives an empty vector.
    case Format::dng: return make_dng(sample, halves(sample));
  }
  return {};
}

}  // namespace tqsdk::test
