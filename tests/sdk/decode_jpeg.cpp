/*
 * Accepts only data that starts with the JPEG start-of-image marker and decodes completely through
 * pictures::decode, returning its width, height and RGB bytes.
 */
#include "decode_jpeg.h"

#include "pictures/pictures.h"

namespace tqsdk::test {

std::optional<Decoded> decode_jpeg(const uint8_t* data, size_t size) {
  if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
  pictures::Decoded decoded = pictures::decode(data, size);
  if (!decoded.complete) return std::nullopt;
  return Decoded{decoded.picture.width, decoded.picture.height, std::move(decoded.picture.rgb)};
}

}  // namespace tqsdk::test
