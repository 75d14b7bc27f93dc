// Small renditions of JPEG files that show as they are stored, decoded straight into Qt's
// 32-bit RGB by pictures/upright_jpeg.h.
#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace fotivo {

// Size of a JPEG file that shows as it is stored (no orientation other than upright, no ICC
// profile); nothing for other files, which go through the general picture reader. The file's
// head is enough.
std::optional<QSize> uprightjpegsize(const std::uint8_t* data, std::size_t size);

// The JPEG file scaled to exactly fitted; a null image when the file is not an upright JPEG
// that libjpeg-turbo decodes to colour.
QImage uprightjpegthumbnail(const std::uint8_t* data, std::size_t size, QSize fitted);

}  // namespace fotivo
