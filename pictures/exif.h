// The facts an Exif block (a TIFF structure) gives about a picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "pictures/pictures.h"

namespace pictures {

struct ExifFacts {
  int orientation = 1;
  std::optional<DateTaken> taken;  // DateTimeOriginal, else DateTime
};

// From a TIFF structure; orientation 1 and no date when there is none.
ExifFacts read_exif(const std::uint8_t* tiff, std::size_t size);

// An Exif date ("2024:05:01 13:45:10"); nothing when the text is no such date.
std::optional<DateTaken> exif_date(const std::string& text);

}  // namespace pictures
