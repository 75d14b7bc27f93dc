// The sample pictures that the formats' own tools made at build time (tests/pictures/make_samples):
// the 64 x 48 test pattern (red, green, blue and white quadrants, red top left, blue below it)
// in every format and orientation, and Display P3 colour samples.
#pragma once

#include <QImage>
#include <QString>
#include <string>

namespace fotivo::test {

// The sample's path.
std::string samplepicture(const std::string& name);

// Expects the test pattern upright in the image, at any size; what differs is told with what.
void expectPattern(const QImage& image, const std::string& what);

// Display P3's (200, 100, 80) in sRGB, which the p3 samples must show.
inline constexpr int p3InSrgb[3] = {215, 93, 73};

}  // namespace fotivo::test
