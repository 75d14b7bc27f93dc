// Turning a picture upright by its Exif orientation.
#pragma once

#include <cstdint>

#include "pictures/pictures.h"

namespace pictures {

// Orientations 5 to 8 swap the sides.
inline bool swaps_sides(int orientation) { return orientation >= 5 && orientation <= 8; }

// The picture as it is shown: stored pixels turned and mirrored as the orientation says.
Picture turned_upright(Picture stored, int orientation);

}  // namespace pictures
