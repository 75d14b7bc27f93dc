// The pictures of the camera as the source of "Save All...": each known by its size and time
// stamp before a transfer, transferred as it is stored (a real camera's file as it is, with a
// JPEG copy in the native format), named by the download's date-time rule from its own time
// stamp, and deleted from the camera once stored and read back when the user asked for it.
// A real camera's videos follow its pictures, each read in pieces through the camera
// library's own calls, whatever its size. A live picture's still (HEIC or JPEG) and the MOV of
// its name that carries the same content identifier come in as one picture, the MOV beside it.
#pragma once

#include <map>
#include <set>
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
  // others: the names of its other files, in their order, of which the videos are taken.
  CameraSource(const CameraCalls& calls, TQILCameraRec& session, void* specific, int pictures, bool native,
               int32_t quality, bool deleteafter, std::vector<std::string> names = {},
               std::vector<std::string> others = {});

  int count() const override { return pictures_ + int(videos_.size()); }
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
  // The names of the other files that are no videos: the batch leaves them on the camera.
  std::vector<std::string> leftalone() const;

 private:
  // The other file's place now (k its place at the start): those before it that were deleted
  // are gone.
  int otherplace(int k) const;
  int videoplace(int i) const { return otherplace(videos_[std::size_t(i - pictures_)]); }
  Fetched fetchvideo(int i);
  // The content identifier of other file k, a live picture's MOV, with its bytes in bytes; ""
  // for a file that carries none or cannot be read.
  std::string motionidentifier(int k, std::string& bytes) const;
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
  std::vector<std::string> names_, others_;
  std::vector<int> videos_;  // the places of the videos among others_
  std::map<int, int> motions_;  // the pictures that may be live, with the place of their MOV
  std::set<int> fetched_;       // the pictures fetched, some live
  std::set<int> companions_;    // the MOVs that went in beside their stills
  std::set<int> deletedothers_;
  int deleted_ = 0;
  int described_ = -1;  // the picture whose information info_ holds
  TQILPictInfoRec info_{};
  std::vector<std::string> stamps_, extensions_;
  PictureTransfer transfer_;
};

// What a Save All did, by kind, and what it left on the camera: "Saved 42 pictures and 2
// videos (30 JPEG, 8 HEIC, 4 DNG, 2 MP4); 44 deleted from the camera; left on the camera: 1
// other file (CLIP.XML), 1 file that could not be read (IMG_0042.HEIC: ...)." others: the
// names of the camera's files that it did not take, neither pictures nor videos.
std::string savereport(const BatchReport& report, const std::vector<std::string>& others);

}  // namespace fotivo
