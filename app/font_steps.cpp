/*
 * Builds a font's half-point steps and searches them for the largest that fits.
 */
#include "app/font_steps.h"

namespace fotivo {

FontSteps::FontSteps(const QFont& font) : fonts_{font} {
  const qreal largest = font.pointSizeF();
  // A 9-point font gives (9 − 7) / 0.5 = 4 further steps: 8.5, 8, 7.5 and 7; the small epsilon
  // keeps rounding from losing the last one.
  const int steps = largest > smallestPointSize ? static_cast<int>((largest - smallestPointSize) / 0.5 + 1e-6) : 0;
  for (int step = 1; step <= steps; ++step) {
    fonts_.push_back(font);
    fonts_.back().setPointSizeF(largest - 0.5 * step);
  }
}

int FontSteps::largestFitting(const std::function<bool(const QFont&)>& fits) const {
  int first = 0, found = last();
  while (first < found) {
    const int step = first == 0 ? 0 : (first + found) / 2;
    if (fits(fonts_[step])) found = step;
    else first = step + 1;
  }
  return found;
}

}  // namespace fotivo
