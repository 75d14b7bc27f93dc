#include "decode_jpeg.h"

#include "sdk/picture_decoder.h"

namespace tqsdk::test {

std::optional<Decoded> decode_jpeg(const uint8_t* data, size_t size) {
  if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
  auto pixels = decode_picture(data, size, 1u << 16);
  if (!pixels) return std::nullopt;
  return Decoded{pixels->width, pixels->height, std::move(pixels->rgb)};
}

}  // namespace tqsdk::test
