// A video stream's frame as stored and as shown.
#pragma once

#include <cstdint>

extern "C" {
#include <libavformat/avformat.h>
}

namespace pictures {

struct VideoShape {
  std::uint32_t stored_width = 0, stored_height = 0;
  std::uint32_t shown_width = 0, shown_height = 0;  // square points, turned upright
  int rotation = 0;                                 // degrees clockwise
};

VideoShape video_shape(const AVStream& stream);

}  // namespace pictures
