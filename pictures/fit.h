// The size a picture takes in a box: its shape kept, never less than one point on a side, so
// that a thin picture still shows.
#pragma once

#include <cstdint>

namespace pictures {

struct Size {
  std::uint32_t width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// Whether a picture smaller than the box grows to fill it (a viewer's fitted picture, an
// import's thumbnail) or keeps its own size (a strip's cell, a screen's reading).
enum class Upscale { no, yes };

// size scaled into box with its shape kept, sides rounded down, at least 1. A size with a side
// of 0 has no shape: it takes the box.
Size fit(Size size, Size box, Upscale upscale);

}  // namespace pictures
