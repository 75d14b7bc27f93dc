// Sizes fitted into boxes: the shape kept, sides rounded down, never 0, and grown into the box
// only where asked.
#include "pictures/fit.h"

#include <gtest/gtest.h>

namespace pictures {
namespace {

struct FitCase {
  Size size, box;
  Upscale upscale;
  Size fitted;
};

TEST(Fit, KeepsTheShapeAndGrowsOnlyWhereAsked) {
  const FitCase cases[] = {
      {{100, 75}, {92, 92}, Upscale::no, {92, 69}},       // landscape
      {{75, 100}, {92, 92}, Upscale::no, {69, 92}},       // portrait
      {{50, 50}, {92, 69}, Upscale::yes, {69, 69}},       // square into a wide box
      {{1600, 1200}, {100, 100}, Upscale::yes, {100, 75}},
      {{300, 600}, {100, 100}, Upscale::yes, {50, 100}},
      {{99, 66}, {92, 92}, Upscale::no, {92, 61}},        // rounded down
      {{40, 20}, {100, 100}, Upscale::yes, {100, 50}},    // a small picture fills the box
      {{40, 20}, {100, 100}, Upscale::no, {40, 20}},      // or keeps its size
      {{92, 10}, {92, 92}, Upscale::no, {92, 10}},        // exactly as wide as the box
      {{300, 1}, {92, 92}, Upscale::no, {92, 1}},         // a thin picture keeps one point
      {{1, 300}, {92, 92}, Upscale::no, {1, 92}},
      {{8192, 3}, {92, 92}, Upscale::yes, {92, 1}},
      {{0, 10}, {92, 69}, Upscale::no, {92, 69}},         // no shape: the box
      {{64, 48}, {0, 0}, Upscale::yes, {1, 1}},           // no box: one point
      {{4000000000u, 3000000000u}, {4000000000u, 4000000000u}, Upscale::yes, {4000000000u, 3000000000u}},
  };
  for (const FitCase& c : cases) {
    const Size fitted = fit(c.size, c.box, c.upscale);
    EXPECT_EQ(fitted, c.fitted) << c.size.width << "x" << c.size.height << " into " << c.box.width << "x"
                                << c.box.height << (c.upscale == Upscale::yes ? " grown" : "") << ": "
                                << fitted.width << "x" << fitted.height;
  }
}

}  // namespace
}  // namespace pictures
