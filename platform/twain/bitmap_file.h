// Writing a picture as a 24-bit Windows bitmap: bottom-up rows of blue, green, red, each
// padded to a multiple of 4 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/problems.h"

namespace fotivo {

// rgb holds width x height pixels, top row first, 3 bytes each. The file is written whole
// under a temporary name and renamed into place; the problems say why it could not be.
Problems writeBitmap24(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace fotivo
