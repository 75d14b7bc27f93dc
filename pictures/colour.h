// Colours converted to sRGB from the colour space a picture's file describes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pictures/pictures.h"

namespace pictures {

// From the colour space of an ICC profile. A missing or broken profile, one that is not for
// RGB, or one that is sRGB already leaves the picture as it is.
void icc_to_srgb(Picture& picture, const std::uint8_t* icc, std::size_t size);

// From a colour description by codes (ITU-T H.273's colour primaries and transfer
// characteristics, as HEIF's nclx box gives them). BT.709's primaries need no conversion.
void nclx_to_srgb(Picture& picture, int primaries, int transfer);

}  // namespace pictures
