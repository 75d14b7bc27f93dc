/*
 * Holds the grid's zoom within its bounds, moves it between fixed steps, and derives column count,
 * cell width and thumbnail dots from it.
 */
#include "browse/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace fotivo {

namespace {

constexpr int steps[] = {96, 128, 160, 192, 256, 320, 384, 448, 512};

}  // namespace

void GridLayout::setzoom(int zoom) { zoom_ = std::clamp(zoom, leastzoom, mostzoom); }

bool GridLayout::zoomin() {
  // The first step above the zoom: 200 goes to 256, and 512 has none.
  const int* next = std::upper_bound(std::begin(steps), std::end(steps), zoom_);
  if (next == std::end(steps)) return false;
  zoom_ = *next;
  return true;
}

bool GridLayout::zoomout() {
  // The step just below the first one not under the zoom: 200 goes to 192, and 192 to 160.
  const int* next = std::lower_bound(std::begin(steps), std::end(steps), zoom_);
  if (next == std::begin(steps)) return false;
  zoom_ = *(next - 1);
  return true;
}

// For example, width 1000 at zoom 160 holds 1000/168, which is 5 columns, and cellwidth gives each
// 1000/5, which is 200.
int GridLayout::columns(int width) const { return std::max(1, width / (zoom_ + gap)); }

int GridLayout::cellwidth(int width) const { return std::max(zoom_ + gap, width / columns(width)); }

int GridLayout::thumbnaildots(double ratio) const { return int(std::lround(zoom_ * ratio)); }

}  // namespace fotivo
