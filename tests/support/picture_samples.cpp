/*
 * Locates the samples made at build time, and checks an image against the four-colour pattern at
 * one point per quadrant.
 */
#include "tests/support/picture_samples.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fotivo::test {

std::string samplepicture(const std::string& name) { return std::string(FOTIVO_PICTURE_SAMPLES) + "/" + name; }

void expectPattern(const QImage& image, const std::string& what) {
  ASSERT_FALSE(image.isNull()) << what;
  const int w = image.width(), h = image.height();
  // Each point is its quadrant's centre: for 64 x 48 these are (16, 12), (48, 12), (16, 36) and
  // (48, 36).
  const struct {
    int x, y;
    QRgb colour;
  } quadrants[] = {{w / 4, h / 4, qRgb(255, 0, 0)},
                   {3 * w / 4, h / 4, qRgb(0, 255, 0)},
                   {w / 4, 3 * h / 4, qRgb(0, 0, 255)},
                   {3 * w / 4, 3 * h / 4, qRgb(255, 255, 255)}};
  for (const auto& q : quadrants) {
    const QRgb got = image.pixel(q.x, q.y);
    // Each channel may differ from the expected colour by at most 48.
    EXPECT_TRUE(std::abs(qRed(got) - qRed(q.colour)) <= 48 && std::abs(qGreen(got) - qGreen(q.colour)) <= 48 &&
                std::abs(qBlue(got) - qBlue(q.colour)) <= 48)
        << what << " at " << q.x << "," << q.y << ": " << qRed(got) << "," << qGreen(got) << "," << qBlue(got);
  }
}

}  // namespace fotivo::test
