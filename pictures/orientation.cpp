#include "pictures/orientation.h"

#include <cstddef>

namespace pictures {
namespace {

// Where the shown picture's points come from in the stored one: the first point, and the
// steps to the next point of a row and to the next row, in points.
struct Walk {
  std::ptrdiff_t origin, across, down;
};

Walk walk(int orientation, std::ptrdiff_t w, std::ptrdiff_t h) {
  switch (orientation) {
    case 2: return {w - 1, -1, w};
    case 3: return {(h - 1) * w + w - 1, -1, -w};
    case 4: return {(h - 1) * w, 1, -w};
    case 5: return {0, w, 1};
    case 6: return {(h - 1) * w, -w, 1};
    case 7: return {(h - 1) * w + w - 1, -w, -1};
    case 8: return {w - 1, w, -1};
    default: return {0, 1, w};
  }
}

}  // namespace

Picture turned_upright(Picture stored, int orientation) {
  if (orientation < 2 || orientation > 8 || stored.rgb.empty()) return stored;
  Picture shown;
  shown.width = swaps_sides(orientation) ? stored.height : stored.width;
  shown.height = swaps_sides(orientation) ? stored.width : stored.height;
  shown.rgb.resize(stored.rgb.size());
  const Walk steps = walk(orientation, stored.width, stored.height);
  const std::uint8_t* from = stored.rgb.data();
  std::uint8_t* to = shown.rgb.data();
  for (std::ptrdiff_t y = 0; y < std::ptrdiff_t(shown.height); ++y) {
    std::ptrdiff_t at = steps.origin + y * steps.down;
    for (std::uint32_t x = 0; x < shown.width; ++x, at += steps.across, to += 3) {
      const std::uint8_t* point = from + 3 * at;
      to[0] = point[0];
      to[1] = point[1];
      to[2] = point[2];
    }
  }
  return shown;
}

}  // namespace pictures
