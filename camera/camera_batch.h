// The pictures of the camera as the source of "Save All...": each known by its size and time
// stamp before a transfer, transferred as JPEG, named by the download's date-time rule from its
// own time stamp, and deleted from the camera once stored when the user asked for it.
#pragma once

#include "camera/bridge_binding.h"
#include "camera/jpeg_transfer.h"
#include "import/batch_source.h"
#include "tqbridge.h"

namespace fotivo {

// The bridge's functions that a batch calls from its worker thread, bound beforehand.
struct CameraCalls {
  decltype(&TQILGetCameraPictInfo) pictinfo;
  GetPictureAsJpeg jpeg;
  decltype(&TQILDeletePicture) remove;
};

class CameraSource : public BatchSource {
 public:
  // specific: the type's picture record the bridge fills beside the general one.
  CameraSource(const CameraCalls& calls, TQILCameraRec& session, void* specific, int pictures, int32_t quality,
               bool deleteafter);

  int count() const override { return pictures_; }
  std::string label(int i) const override;
  std::string origin(int i) override;
  Fetched fetch(int i, std::string spare) override;
  std::string filename(int i) const override { return stamp(i) + ".JPG"; }
  std::string picturename(int i) const override { return stamp(i); }
  // The download's rule: NAME.JPG with NAME.BMP, a letter in the name's last place while
  // this minute's name is taken.
  bool takenames(const std::string& dir, int i, const NameClaim& claim) override;
  std::string stored(int i) override;

 private:
  // The picture's number on the camera now: those before it that were deleted are gone.
  int16_t number(int i) const { return int16_t(i + 1 - deleted_); }
  // Reads picture i's information unless it is at hand; the camera's code.
  int16_t describe(int i);
  std::string stamp(int i) const;

  CameraCalls calls_;
  TQILCameraRec& session_;
  void* specific_;
  int pictures_;
  int32_t quality_;
  bool deleteafter_;
  int deleted_ = 0;
  int described_ = -1;  // the picture whose information info_ holds
  TQILPictInfoRec info_{};
  std::vector<std::string> stamps_;
  JpegTransfer transfer_;
};

}  // namespace fotivo
