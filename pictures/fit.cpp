#include "pictures/fit.h"

#include <algorithm>

namespace pictures {

Size fit(Size size, Size box, Upscale upscale) {
  Size fitted = box;
  if (size.width != 0 && size.height != 0) {
    if (upscale == Upscale::no && size.width <= box.width && size.height <= box.height) return size;
    // The width that the box's height gives; where it is too wide, the width decides.
    const std::uint64_t across = std::uint64_t(box.height) * size.width / size.height;
    if (across <= box.width)
      fitted.width = std::uint32_t(across);
    else
      fitted.height = std::uint32_t(std::uint64_t(box.width) * size.height / size.width);
  }
  return {std::max(fitted.width, 1u), std::max(fitted.height, 1u)};
}

}  // namespace pictures
