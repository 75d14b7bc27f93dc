// libjpeg-turbo's own decode of JPEG bytes, with nothing of the program's around it: the floor
// of the program's decodes in the benchmarks.
#pragma once

#include <QImage>
#include <cstddef>

namespace fotivo::bench {

// The picture in Qt's 32-bit pixels, scaled by eighths/8 with libjpeg-turbo's DCT scaling.
// Reduced, it takes the fastest inverse DCT and plain colour upsampling; whole, the careful
// ones. A null image when the bytes are no JPEG.
QImage barejpeg(const unsigned char* data, std::size_t size, unsigned eighths = 8);

}  // namespace fotivo::bench
