// JPEG files that show as they are stored (upright, without an ICC profile): their points need
// no turning and no colour conversion, so that small renditions are decoded straight into
// 32-bit dots at the least work that keeps them looking the same: the DCT scaled down as far
// as the size allows and, at an eighth, plain upsampling of colour and the fast inverse DCT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "pictures/fit.h"

namespace pictures {

// The file's size when it is such a JPEG; nothing for other files, which go through decode.
// The file's head is enough.
std::optional<Size> upright_jpeg_size(const std::uint8_t* data, std::size_t size);

struct Dots {
  Size size;
  std::unique_ptr<std::uint32_t[]> dots;  // rows from the top, 0xffRRGGBB (a Qt RGB32 image's), no padding
};

// Such a JPEG decoded at the largest reduction in eighths that still covers least; nothing when
// the file is not one, or libjpeg-turbo does not decode it to colour.
std::optional<Dots> decode_upright_jpeg(const std::uint8_t* data, std::size_t size, Size least);

}  // namespace pictures
