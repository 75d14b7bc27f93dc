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

#include "albums/bgr_rows.h"
#include "camera/bridge_binding.h"
#include "camera/camera_batch.h"
#include "camera/jpeg_transfer.h"
#include "tqbridge.h"

namespace fotivo {

// A camera's picture as the camera tells it before a transfer (its size, serial and time
// stamp): the origin recorded with its fingerprint, by which a later listing knows it without
// a transfer.
std::string cameraorigin(const TQILCameraRec& session, const TQILPictInfoRec& picture);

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
  std::optional<BgrRows> thumbnail() const;

  // The described picture as JPEG into jpeg(): 0 or the camera's code.
  int16_t transferJpeg(int32_t quality);
  std::string_view jpeg() const { return transfer_.jpeg(); }
  // The described picture in the camera's native form, its size bytes into native: 0 or the
  // camera's code (memory full for a size beyond what a transfer takes).
  int16_t transferNative(std::vector<char>& native);

  // The calls of "Save All...", bound beforehand for its worker thread.
  CameraCalls batchCalls();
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
  JpegTransfer transfer_;  // its buffers kept while the session is open
};

}  // namespace fotivo
