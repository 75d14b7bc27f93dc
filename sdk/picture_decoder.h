// Decoding a camera's picture file (JPEG or PNG) into 24-bit RGB rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tqsdk {

struct Pixels {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// The whole picture; with `least` set, a JPEG is decoded at the smallest scale (1/2 to
// 1/8) that still covers `least` x `least` points, which is much faster for a thumbnail.
// Nothing for data that is damaged or of another kind, or sides above `largest`.
std::optional<Pixels> decode_picture(const uint8_t* data, size_t size, uint32_t largest, uint32_t least = 0);

// Turns the picture upright from how the sensor saw it, by the camera's orientation code.
Pixels turn_upright(Pixels pixels, uint16_t orientation);

}  // namespace tqsdk
