// One camera picture transferred as it is stored. A real camera keeps its pictures as files
// and hands a file over as it is, as its native form: the file is stored byte for byte under
// the extension its bytes tell, whatever the format chosen, and the native format adds a JPEG
// copy beside a picture that is not a JPEG already. The simulated camera delivers a JPEG, or
// its native .TQN form with a JPEG copy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "camera/camera_calls.h"
#include "camera/jpeg_transfer.h"

namespace fotivo {

// A camera's picture as the camera tells it before a transfer (its size, serial and time
// stamp): the origin recorded with its fingerprint, by which a later listing knows it without
// a transfer.
std::string cameraorigin(const TQILCameraRec& session, const TQILPictInfoRec& picture);

// Whether the described picture is a file of the camera's, handed over as it is: a camera
// whose transfers need no working memory of the host's keeps its pictures as files.
bool keepsfiles(const TQILPictInfoRec& picture);

// The transfers of one picture, with buffers kept from one picture to the next.
class PictureTransfer {
 public:
  // Transfers the described picture, in native form when native, the picture's file into
  // file (in its memory, which a picture of many megabytes reuses rather than faulting in new
  // pages): 0, or the camera's code with failedstep() naming the transfer that failed ("in
  // native form", "as JPEG").
  int16_t run(const CameraCalls& calls, TQILCameraRec& session, int32_t selector1, int16_t selector2,
              TQILPictInfoRec& info, bool native, int32_t quality, std::string& file);
  const char* failedstep() const { return failedstep_; }

  // The extension of the picture's file: "JPG", "TQN", "HEIC", "DNG"...
  const std::string& extension() const { return extension_; }
  // The JPEG copy stored beside it; empty when there is none.
  std::string_view jpeg() const { return withjpeg_ ? jpeg_.jpeg() : std::string_view(); }
  // Gives the buffers' memory back.
  void release();

 private:
  int16_t native(const CameraCalls& calls, TQILCameraRec& session, int32_t selector1, int16_t selector2,
                 TQILPictInfoRec& info, std::string& file);

  JpegTransfer jpeg_;
  std::string extension_;
  bool withjpeg_ = false;
  const char* failedstep_ = "";
};

}  // namespace fotivo
