/*
 * Turns RGBA points into RGB ones as if each were laid on white.
 */
#include "pictures/alpha.h"

namespace pictures {

void lay_on_white(const std::uint8_t* rgba, std::size_t points, std::uint8_t* rgb, bool premultiplied) {
  // Four bytes are read and three written for each point.
  for (std::size_t i = 0; i < points; ++i, rgba += 4, rgb += 3) {
    const unsigned alpha = rgba[3];
    for (int c = 0; c < 3; ++c) rgb[c] = on_white(rgba[c], alpha, premultiplied);
  }
}

}  // namespace pictures
