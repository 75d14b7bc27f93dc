// The pictures of the camera as the source of "Save All...": each known by its size and time
// stamp before a transfer, transferred as it is stored (a real camera's file as it is, with a
// JPEG copy in the native format), named by the download's date-time rule from its own time
// stamp, and deleted from the camera once stored and read back when the user asked for it.
#pragma once

#include <string>
#include <vector>

#include "camera/camera_calls.h"
#include "camera/picture_transfer.h"
#include "import/batch.h"
#include "tqbridge.h"

namespace fotivo {

class CameraSource : public BatchSource {
 public:
  // specific: the type's picture record the bridge fills beside the general one. names: the
  // camera's names of its pictures, in their order; empty where the camera tells none.
  CameraSource(const CameraCalls& calls, TQILCameraRec& session, void* specific, int pictures, bool native,
               int32_t quality, bool deleteafter, std::vector<std::string> names = {});

  int count() const override { return pictures_; }
  std::string label(int i) const override;
  std::string origin(int i) override;
  Fetched fetch(int i, std::string spare) override;
  std::string filename(int i) const override { return stamp(i) + "." + extensions_[std::size_t(i)]; }
  std::string picturename(int i) const override { return stamp(i); }
  // The download's rule: NAME.EXT with NAME.BMP (and NAME.JPG for a copy), a letter in the
  // name's last place while this minute's name is taken.
  bool takenames(const std::string& dir, int i, const NameClaim& claim) override;
  std::string stored(int i) override;
  bool removesafter() const override { return deleteafter_; }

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
  bool native_;
  int32_t quality_;
  bool deleteafter_;
  std::vector<std::string> names_;
  int deleted_ = 0;
  int described_ = -1;  // the picture whose information info_ holds
  TQILPictInfoRec info_{};
  std::vector<std::string> stamps_, extensions_;
  PictureTransfer transfer_;
};

// What a Save All did, by kind, and what it left on the camera: "Saved 42 pictures (30 JPEG,
// 8 HEIC, 4 DNG); 42 deleted from the camera; left on the camera: 2 videos (MVI_0001.MP4,
// MVI_0002.MOV), 1 file that could not be read (IMG_0042.HEIC: ...)." others: the names of
// the camera's files that are no pictures.
std::string savereport(const BatchReport& report, const std::vector<std::string>& others);

}  // namespace fotivo
