// The JPEG transfer of one camera picture into memory, with buffers kept from one picture to
// the next: a buffer too small learns from the camera the room the picture needs.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tqbridge.h"

namespace fotivo {

using GetPictureAsJpeg = decltype(&TQILGetCameraPictureAsJPEG);

// A camera's picture of many megabytes gets the room the camera library asks for, up to this.
inline constexpr int32_t largestTransfer = 256 << 20;
inline constexpr int16_t memoryFull = -1022;  // the camera library's "buffer too small" code

class JpegTransfer {
 public:
  // 0 and the picture in jpeg(), or the camera's code (memory full when it does not fit).
  int16_t run(GetPictureAsJpeg call, TQILCameraRec& session, int32_t selector1, int16_t selector2,
              TQILPictInfoRec& info, int32_t quality);
  std::string_view jpeg() const { return {jpeg_.data(), std::size_t(size_)}; }
  // Gives the buffers' memory back.
  void release();

 private:
  std::vector<char> source_, jpeg_;
  int32_t size_ = 0;
};

}  // namespace fotivo
