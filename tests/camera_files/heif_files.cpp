/*
 * Encodes the readers' test pattern through libheif into an in-memory HEIC or AVIF file. make_heif
 * fills an RGB image point by point through pattern(), storing it turned when asked, so that the
 * rotation given to the encoder shows it upright again. It encodes the primary picture, an
 * optional thumbnail and an Exif block, then collects the file's bytes through a writer callback.
 * Every libheif result passes through check(), which turns a failure into a std::runtime_error
 * carrying libheif's message.
 */
#include "tests/camera_files/heif_files.h"

#include <libheif/heif.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "tests/camera_files/camera_files.h"

namespace tqsdk::test {
namespace {

void check(heif_error error) {
  if (error.code != heif_error_Ok) throw std::runtime_error(error.message);
}

// The pattern's colour at a point of the shown picture, with grain when asked for.
void pattern(const Heif& heif, uint32_t x, uint32_t y, uint32_t& noise, uint8_t* rgb) {
  // By row (top, bottom), then column (left, right).
  static constexpr uint8_t quadrants[2][2][3] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
  // The quadrant comes from the shown point: at 64 × 48, x from 32 is the right half and y from 24
  // the bottom half.
  const uint8_t* colour = quadrants[y >= heif.height / 2][x >= heif.width / 2];
  uint8_t grain = 0;
  if (heif.grain) {
    // One linear congruential step, whose top three bits give a grain of 0..7 that pulls each
    // channel in from its extreme; e.g. grain 5 makes red (250, 5, 5). noise carries on from one
    // fixed seed, so the same Heif always gives the same pixels.
    noise = noise * 1664525u + 1013904223u;
    grain = uint8_t(noise >> 29);
  }
  for (int c = 0; c < 3; ++c) rgb[c] = colour[c] ? uint8_t(255 - grain) : grain;
}

}  // namespace

std::vector<uint8_t> make_heif(const Heif& heif) {
  const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
  heif_encoder* raw = nullptr;
  check(heif_context_get_encoder_for_format(context.get(), heif.avif ? heif_compression_AV1 : heif_compression_HEVC,
                                            &raw));
  const std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoder(raw, heif_encoder_release);
  check(heif_encoder_set_lossy_quality(encoder.get(), heif.quality));
  if (heif.avif) heif_encoder_set_parameter(encoder.get(), "speed", "8");

  // Turned, the stored sides swap: a picture shown 64 × 48 is stored 48 × 64.
  const uint32_t storedw = heif.turned ? heif.height : heif.width, storedh = heif.turned ? heif.width : heif.height;
  heif_image* rawimage = nullptr;
  check(heif_image_create(int(storedw), int(storedh), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &rawimage));
  const std::unique_ptr<heif_image, void (*)(const heif_image*)> image(rawimage, heif_image_release);
  check(heif_image_add_plane(image.get(), heif_channel_interleaved, int(storedw), int(storedh), 8));
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
  uint32_t noise = 12345;
  for (uint32_t y = 0; y < storedh; ++y)
    for (uint32_t x = 0; x < storedw; ++x)
      // Turned a quarter clockwise, the stored point (x, y) is shown at (storedh - 1 - y, x).
      pattern(heif, heif.turned ? storedh - 1 - y : x, heif.turned ? x : y, noise,
              plane + size_t(y) * size_t(stride) + size_t(x) * 3);

  const std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> options(
      heif_encoding_options_alloc(), heif_encoding_options_free);
  options->image_orientation = heif.turned ? heif_orientation_rotate_90_cw : heif_orientation_normal;
  heif_image_handle* handle = nullptr;
  check(heif_context_encode_image(context.get(), image.get(), encoder.get(), options.get(), &handle));
  const std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> primary(handle,
                                                                                       heif_image_handle_release);
  if (heif.thumbnail) {
    heif_image_handle* thumb = nullptr;
    // The thumbnail's longer side is half the picture's, at most 320: 64 × 48 gives 32.
    const int side = int(std::min<uint32_t>(320, std::max(heif.width, heif.height) / 2));
    check(heif_context_encode_thumbnail(context.get(), image.get(), primary.get(), encoder.get(), options.get(), side,
                                        &thumb));
    heif_image_handle_release(thumb);
  }
  // The Exif orientation, 6 when turned and 1 otherwise, agrees with the rotation given to the
  // encoder.
  const std::vector<uint8_t> exif = exif_tiff({heif.taken, "", uint16_t(heif.turned ? 6 : 1), false});
  check(heif_context_add_exif_metadata(context.get(), primary.get(), exif.data(), int(exif.size())));

  std::vector<uint8_t> out;
  heif_writer writer{};
  writer.writer_api_version = 1;
  // Being captureless, the lambda converts to libheif's C callback; it receives the output vector
  // as userdata and appends each chunk to it.
  writer.write = [](heif_context*, const void* data, size_t size, void* userdata) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(userdata);
    bytes->insert(bytes->end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
  };
  check(heif_context_write(context.get(), &writer, &out));
  return out;
}

}  // namespace tqsdk::test
