// Pictures with transparent parts shown on white, as PNG pictures are: a thumbnail or a print
// shows what the picture's maker saw on a page, never the colours hidden under its clear parts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pictures {

// A colour value that covers alpha / 255 of white; `value` already multiplied by the alpha
// where the format stores it so.
inline std::uint8_t on_white(unsigned value, unsigned alpha, bool premultiplied) {
  if (premultiplied) return std::uint8_t(value + 255 - alpha > 255 ? 255 : value + 255 - alpha);
  return std::uint8_t((value * alpha + 255 * (255 - alpha) + 127) / 255);
}

// `points` RGBA points laid on white as RGB points. `rgb` may be `rgba` itself: each point is
// written no further on than it was read.
void lay_on_white(const std::uint8_t* rgba, std::size_t points, std::uint8_t* rgb, bool premultiplied);

}  // namespace pictures
