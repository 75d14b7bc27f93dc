// The bridge's functions that a download calls for its pictures, bound beforehand so that a
// worker thread can call them.
#pragma once

#include "tqbridge.h"

namespace fotivo {

struct CameraCalls {
  decltype(&TQILGetCameraPictInfo) pictinfo;
  decltype(&TQILGetCameraPictureAsJPEG) jpeg;
  decltype(&TQILGetNativePicture) native;
  decltype(&TQILDeletePicture) remove;
};

}  // namespace fotivo
