// The one way the program fits text into a room of fixed size: the font steps down in half
// points, to no less than smallestPointSize, until the text fits.
#pragma once

#include <QFont>
#include <functional>
#include <vector>

namespace fotivo {

// Smallest point size a text steps down to; below it, text is elided or scrolls instead.
inline constexpr double smallestPointSize = 7.0;

// The sizes a font steps down through: step 0 is the font itself, each further step half a point
// smaller, the last one no smaller than smallestPointSize. A font that has no point size has
// step 0 only. Each step's font is made once; it is loaded when first measured.
class FontSteps {
 public:
  explicit FontSteps(const QFont& font);

  int last() const { return static_cast<int>(fonts_.size()) - 1; }
  const QFont& at(int step) const { return fonts_[step]; }

  // The first step whose font fits. A text that fits a font fits every smaller one, so the steps
  // are halved to find it, each size tried costing the font loaded at that size; step 0 is tried
  // first, as it fits most often, and the last step is taken untried when no other fits.
  int largestFitting(const std::function<bool(const QFont&)>& fits) const;

 private:
  std::vector<QFont> fonts_;
};

}  // namespace fotivo
