/*
 * Adapts the pictures library's upright JPEG reader to Qt: sizes become QSize, and decoded dots
 * become a QImage over the decoder's own buffer, scaled when the decoder returned another size
 * than asked.
 */
#include "app/jpeg_thumbnail.h"

#include "pictures/upright_jpeg.h"

namespace fotivo {

std::optional<QSize> uprightjpegsize(const std::uint8_t* data, std::size_t size) {
  const std::optional<pictures::Size> upright = pictures::upright_jpeg_size(data, size);
  if (!upright) return std::nullopt;
  return QSize(int(upright->width), int(upright->height));
}

QImage uprightjpegthumbnail(const std::uint8_t* data, std::size_t size, QSize fitted) {
  // An empty or invalid fitted asks for nothing and gives a null image.
  if (fitted.isEmpty()) return {};
  std::optional<pictures::Dots> decoded =
      pictures::decode_upright_jpeg(data, size, {std::uint32_t(fitted.width()), std::uint32_t(fitted.height())});
  if (!decoded) return {};
  // The image holds the dots without a copy, and frees them.
  const QSize got(int(decoded->size.width), int(decoded->size.height));
  std::uint32_t* const dots = decoded->dots.release();
  const QImage image(
      reinterpret_cast<uchar*>(dots), got.width(), got.height(), qsizetype(got.width()) * 4,
      QImage::Format_RGB32, [](void* held) { delete[] static_cast<std::uint32_t*>(held); }, dots);
  // scaled makes a new image, and the decoder's buffer is freed once image is dropped.
  return got == fitted ? image : image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace fotivo
