// The download window's session with the camera through the bridge, in the order one download
// holds it: driver and camera opened, the status read, a picture's information and thumbnail,
// its transfer as JPEG or in the camera's native form, camera and driver closed. Each export
// is bound at its first call; any call throws BridgeError when the bridge or an export cannot
// be had.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/bgr_rows.h"
#include "camera/bridge_binding.h"
#include "camera/camera_calls.h"
#include "camera/picture_transfer.h"
#include "tqbridge.h"

namespace fotivo {

class CameraSession {
 public:
  // record: the program's one session record, as the camera settings filled it.
  CameraSession(BridgeBinding& bridge, TQILCameraRec& record);

  // Opens the driver, then the camera: empty, or the message naming the step that failed. A
  // camera that does not open closes its driver again, so that the next attempt starts clean.
  std::string open();
  // Camera, then driver; results ignored. The transfer buffers are given back.
  void close();

  // The camera's status into status(): 0 or the camera's code.
  int16_t readStatus();
  const TQILStatusRec& status() const { return status_; }

  // The selectors the picture calls pass: 0 and -1 from the opening on, 1 and -1 once a
  // picture is viewed or saved as JPEG; a native save passes them as they stand.
  void selectPictures();
  int32_t selector1() const { return selector1_; }

  // Picture number's information into picture(), and with withThumbnail its thumbnail into the
  // buffer that thumbnail() reads: 0 or the camera's code.
  int16_t describe(int16_t number, bool withThumbnail);
  const TQILPictInfoRec& picture() const { return picture_; }
  // The described picture's thumbnail: rows stored bottom-up, width and height turned as its
  // orientation says. Nothing for an orientation without a drawing, or rows beyond the buffer.
  std::optional<pictures::BgrRows> thumbnail() const;

  // The described picture as it is stored, in native form when native, into transferred()
  // and file(): 0 or the camera's code.
  int16_t transfer(bool native, int32_t quality);
  const PictureTransfer& transferred() const { return transfer_; }
  std::string_view file() const { return file_; }

  // The calls of a picture's transfer and delete, bound beforehand (for "Save All..."'s
  // worker thread).
  CameraCalls calls();
  // The type's picture record that the bridge fills beside the general one.
  void* specificPicture();

 private:
  void* specificStatus();
  // Room for the thumbnail of the camera type.
  std::size_t thumbnailBufferSize() const;

  BridgeBinding& bridge_;
  TQILCameraRec& record_;
  TQILStatusRec status_{};
  TQILStatusA statusA_{};
  TQILStatusB statusB_{};
  TQILStatusC statusC_{};
  TQILPictInfoRec picture_{};
  TQILPictInfoA pictureA_{};
  TQILPictInfoB pictureB_{};
  TQILPictInfoC pictureC_{};
  int32_t selector1_ = 0;
  int16_t selector2_ = -1;
  std::vector<uint8_t> thumbnail_;
  PictureTransfer transfer_;  // its buffers kept while the session is open
  std::string file_;
};

}  // namespace fotivo
