// The steps a font takes down to fit its room, and the search for the largest that fits.
#include <gtest/gtest.h>

#include <QFont>
#include <vector>

#include "app/font_steps.h"

namespace fotivo::test {
namespace {

TEST(FontStepsTest, HalfPointsDownToTheSmallestReadableSize) {
  const struct {
    double size;
    std::vector<double> steps;
  } cases[] = {
      {9.0, {9.0, 8.5, 8.0, 7.5, 7.0}},
      {8.25, {8.25, 7.75, 7.25}},
      {7.0, {7.0}},
      {6.0, {6.0}},
  };
  for (const auto& c : cases) {
    QFont font("Sans");
    font.setPointSizeF(c.size);
    font.setStretch(QFont::SemiCondensed);
    const FontSteps steps(font);
    ASSERT_EQ(steps.last() + 1, static_cast<int>(c.steps.size())) << c.size;
    for (int step = 0; step <= steps.last(); ++step) {
      EXPECT_EQ(steps.at(step).pointSizeF(), c.steps[step]) << c.size;
      EXPECT_EQ(steps.at(step).stretch(), QFont::SemiCondensed) << "only the size changes";
    }
  }
  QFont pixels("Sans");
  pixels.setPixelSize(13);
  const FontSteps fixed(pixels);
  EXPECT_EQ(fixed.last(), 0) << "a font given in pixels keeps its size";
  EXPECT_EQ(fixed.at(0), pixels);
}

// Each size tried is a font loaded: the font's own size is tried first, the sizes are halved,
// and the smallest is taken without a try when no larger fits.
TEST(FontStepsTest, TheLargestFittingSizeIsFoundWithFewSizesTried) {
  QFont font("Sans");
  font.setPointSizeF(9.0);
  const FontSteps steps(font);
  const struct {
    double largestFitting;  // sizes up to it fit
    double found;
    std::vector<double> tried;
  } cases[] = {
      {9.0, 9.0, {9.0}},
      {8.5, 8.5, {9.0, 8.0, 8.5}},
      {7.5, 7.5, {9.0, 8.0, 7.5}},
      {7.0, 7.0, {9.0, 8.0, 7.5}},
      {6.0, 7.0, {9.0, 8.0, 7.5}},
  };
  for (const auto& c : cases) {
    std::vector<double> tried;
    const int step = steps.largestFitting([&](const QFont& f) {
      tried.push_back(f.pointSizeF());
      return f.pointSizeF() <= c.largestFitting;
    });
    EXPECT_EQ(steps.at(step).pointSizeF(), c.found) << c.largestFitting;
    EXPECT_EQ(tried, c.tried) << c.largestFitting;
  }
}

}  // namespace
}  // namespace fotivo::test
