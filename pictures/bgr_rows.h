// Pictures held as rows of 24-bit blue-green-red points, as thumbnail bitmaps and a camera's
// thumbnails store them, made into 32-bit dots in one pass: whole, or scaled down without an
// unscaled copy in between.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pictures {

struct BgrRows {
  const std::uint8_t* top;  // the first point of the top row
  std::ptrdiff_t stride;    // bytes from one row to the next one down; negative for bottom-up rows
  int width, height;
};

// The rows as width x height dots 0xffRRGGBB (a Qt RGB32 image's), written to out in rows of
// out_stride dots; width and height are at most the rows' own and at least one. Scaled down,
// each dot is the average of the source area it covers, every source point weighed by its
// overlap, in fixed point (with SSE2 where the processor has it) within a level of the exact
// average; at their own size the points are taken as they are.
void bgr_to_rgb32(const BgrRows& rows, std::uint32_t* out, std::ptrdiff_t out_stride, int width, int height);

}  // namespace pictures
