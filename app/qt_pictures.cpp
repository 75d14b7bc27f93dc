/*
 * Adapts the picture library's size fitting and BGR conversion to Qt's QSize and QImage, clamping
 * negative Qt sides to zero before fitting.
 */
#include "app/qt_pictures.h"

#include <algorithm>
#include <cstdint>

namespace fotivo {
namespace {

// A side of -1 would wrap to 4294967295 as unsigned; clamping makes it 0.
pictures::Size sizeOf(QSize size) {
  return {std::uint32_t(std::max(size.width(), 0)), std::uint32_t(std::max(size.height(), 0))};
}

}  // namespace

QSize fitted(QSize size, QSize box, pictures::Upscale upscale) {
  const pictures::Size fit = pictures::fit(sizeOf(size), sizeOf(box), upscale);
  return {int(fit.width), int(fit.height)};
}

QImage rgb32image(const pictures::BgrRows& rows, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return {};
  // The stride is passed in 32-bit dots, so a 400-byte line gives 100.
  pictures::bgr_to_rgb32(rows, reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4,
                         size.width(), size.height());
  return image;
}

}  // namespace fotivo
