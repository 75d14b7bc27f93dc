#include "pictures/limits.h"

#include "pictures/pictures.h"

namespace pictures {

std::string too_large(std::uint64_t width, std::uint64_t height, std::uint64_t bytes_per_point) {
  if (width == 0 || height == 0) return "the picture has no size";
  // Each side is checked first, so that the product cannot overflow.
  if (width <= largest_decoded_bytes && height <= largest_decoded_bytes &&
      width * height * bytes_per_point <= largest_decoded_bytes)
    return {};
  return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
         " points, more than 1 GiB of memory would hold decoded";
}

}  // namespace pictures
