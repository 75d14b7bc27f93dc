// Blue-green-red rows made into RGB32 dots: at their own size dot for dot, scaled down the
// same picture that Qt's smooth scaling gives, from rows stored either way up.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "pictures/bgr_rows.h"

namespace pictures {
namespace {

using Drawing = std::function<QRgb(int x, int y, int width, int height)>;

QImage drawn(QSize size, const Drawing& draw) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, draw(x, y, size.width(), size.height()));
  return image;
}

// The rows of picture as a bitmap file holds them: padded to four bytes, bottom-up or top-down.
struct StoredRows {
  explicit StoredRows(const QImage& picture, bool bottomUp) : image(picture.convertToFormat(QImage::Format_BGR888)) {
    if (bottomUp) image = image.mirrored();
    const std::uint8_t* bits = image.constBits();
    const std::ptrdiff_t stride = image.bytesPerLine();
    rows = bottomUp ? BgrRows{bits + stride * (image.height() - 1), -stride, image.width(), image.height()}
                    : BgrRows{bits, stride, image.width(), image.height()};
  }
  QImage image;
  BgrRows rows{};
};

// The rows made into an RGB32 image of size, written into a wider one so that the rows of
// dots are longer than the picture's.
QImage rgb32image(const BgrRows& rows, QSize size) {
  QImage wider(size.width() + 5, size.height(), QImage::Format_RGB32);
  bgr_to_rgb32(rows, reinterpret_cast<std::uint32_t*>(wider.bits()), wider.bytesPerLine() / 4, size.width(),
               size.height());
  return wider.copy(QRect(QPoint(0, 0), size));
}

// The largest difference of one channel of one dot.
int difference(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q))});
    }
  return most;
}

const std::pair<const char*, Drawing> drawings[] = {
    {"gradients", [](int x, int y, int w, int h) {
       return qRgb(x * 255 / std::max(w - 1, 1), y * 255 / std::max(h - 1, 1), (x + y) * 255 / (w + h));
     }},
    {"checkerboard", [](int x, int y, int, int) { return (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); }},
    {"single-dot lines", [](int x, int y, int w, int h) {
       const bool line = x == 0 || y == 0 || x == w - 1 || y == h - 1 || x == w / 2 || y == h / 3;
       return line ? qRgb(255, 0, 0) : qRgb(0, 40, 200);
     }},
    {"noise",
     [](int x, int y, int, int) {
       return QRgb((std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u) * 2654435761u);
     }},
};

TEST(BgrRows, AtTheirOwnSizeEveryDotIsTaken) {
  for (const QSize size : {QSize(5, 3), QSize(1, 1), QSize(100, 75)})
    for (const bool bottomUp : {true, false}) {
      const QImage picture = drawn(size, drawings[3].second);
      const QImage made = rgb32image(StoredRows(picture, bottomUp).rows, size);
      EXPECT_EQ(made, picture) << size.width() << "x" << size.height() << (bottomUp ? " bottom-up" : "");
    }
}

TEST(BgrRows, ScaledDownAsQtsSmoothScaling) {
  const std::pair<QSize, QSize> scalings[] = {
      {{100, 75}, {92, 69}},   // the program's thumbnails into a strip cell
      {{99, 66}, {92, 61}},    {{101, 77}, {92, 70}},  {{93, 93}, {92, 92}}, {{200, 150}, {92, 69}},
      {{1000, 750}, {92, 69}}, {{7, 5}, {3, 2}},       {{2, 1}, {1, 1}},     {{300, 1}, {92, 1}},
      {{3, 300}, {1, 92}},     {{8192, 3}, {92, 1}},   {{150, 40}, {150, 13}}, {{40, 8000}, {1, 92}},
  };
  for (const auto& [source, target] : scalings)
    for (const auto& [what, draw] : drawings)
      for (const bool bottomUp : {true, false}) {
        const QImage picture = drawn(source, draw);
        const QImage made = rgb32image(StoredRows(picture, bottomUp).rows, target);
        const QImage smooth = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const std::string which = std::to_string(source.width()) + "x" + std::to_string(source.height()) + " " +
                                  what + (bottomUp ? " bottom-up" : "");
        EXPECT_LE(difference(made, smooth), 2) << which;
      }
}

}  // namespace
}  // namespace pictures
