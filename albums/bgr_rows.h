// Pictures held as rows of 24-bit blue-green-red dots, as thumbnail bitmaps store them, made
// into RGB32 images in one pass: whole, or scaled down without an unscaled copy in between.
#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>

namespace fotivo {

struct BgrRows {
  const std::uint8_t* top;  // the first dot of the top row
  std::ptrdiff_t stride;    // bytes from one row to the next one down; negative for bottom-up rows
  int width, height;
};

// The rows as an RGB32 image of size, at most theirs on each side and at least one dot. Scaled
// down, each dot is the average of the source area it covers, every source dot weighed by its
// overlap (in fixed point with SSE2, within a level of the exact average; elsewhere by the
// general smooth scaling); at their own size the dots are taken as they are.
QImage rgb32image(const BgrRows& rows, QSize size);

}  // namespace fotivo
