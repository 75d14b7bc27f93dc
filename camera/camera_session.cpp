/*
 * Drives the bridge for the download window. open() fills the driver part of the one session
 * record and opens the driver, then the camera; the later calls pass that record, the selectors
 * and the type's own status or picture record. Each call binds its export by decorated name
 * through BridgeBinding and can throw BridgeError. The buffer that describe() fills is read back
 * by thumbnail(), and transfer() keeps its result in transfer_ and file_ until close().
 */
#include "camera/camera_session.h"

#include <cstring>
#include <utility>

#include "camera/camerrname.h"

namespace fotivo {

CameraSession::CameraSession(BridgeBinding& bridge, TQILCameraRec& record) : bridge_(bridge), record_(record) {}

std::string CameraSession::open() {
  // specificStatus() and specificPicture() switch on driver.cameratype, which is set here from the
  // settings' camera type.
  record_.driver.driverword = record_.cameratype;
  record_.driver.cameratype = record_.cameratype;
  record_.driver.value1 = record_.driver.value2 = record_.driver.value3 = 0;
  // Each opening resets the selectors, so a describe passes 0 and -1 until selectPictures() is
  // called.
  selector1_ = 0;
  selector2_ = -1;
  const int16_t version = 256;
  auto openDriver = bridge_.bind<decltype(&TQILOpenDriver)>("_TQILOpenDriver@8");
  auto openCamera = bridge_.bind<decltype(&TQILOpenCamera)>("_TQILOpenCamera@4");
  auto closeDriver = bridge_.bind<decltype(&TQILCloseDriver)>("_TQILCloseDriver@4");
  // The version goes in by its address, turned into an integer, not by its value.
  if (const int16_t code = openDriver(reinterpret_cast<uintptr_t>(&version), &record_.driver))
    return cameramessage(openDriverWord, code);
  if (const int16_t code = openCamera(&record_)) {
    // Undoes the driver's opening so that the next open() starts over.
    closeDriver(&record_.driver);
    return cameramessage(openCameraWord, code);
  }
  return {};
}

void CameraSession::close() {
  transfer_.release();
  file_ = std::string();
  bridge_.bind<decltype(&TQILCloseCamera)>("_TQILCloseCamera@4")(&record_);
  bridge_.bind<decltype(&TQILCloseDriver)>("_TQILCloseDriver@4")(&record_.driver);
}

void* CameraSession::specificStatus() {
  switch (record_.driver.cameratype) {
    case 100: return &statusA_;
    case 101: return &statusB_;
    case 104: return &statusC_;
    default: return &status_;  // ignored by the bridge
  }
}

void* CameraSession::specificPicture() {
  switch (record_.driver.cameratype) {
    case 100: return &pictureA_;
    case 101: return &pictureB_;
    case 104: return &pictureC_;
    default: return &picture_;
  }
}

int16_t CameraSession::readStatus() {
  return bridge_.bind<decltype(&TQILGetStatus)>("_TQILGetStatus@12")(&record_, &status_, specificStatus());
}

void CameraSession::selectPictures() {
  selector1_ = 1;
  selector2_ = -1;
}

// 96 x 64 for 100 and 101, 80 x 60 for 104 and for the generic camera, the largest for any
// other type.
std::size_t CameraSession::thumbnailBufferSize() const {
  switch (record_.driver.cameratype) {
    case 104:
    case 1: return 14401;
    default: return 18433;
  }
}

int16_t CameraSession::describe(int16_t number, bool withThumbnail) {
  // The buffer is zeroed at the type's size before each call; thumbnail() checks its rows against
  // that size.
  thumbnail_.assign(thumbnailBufferSize(), 0);
  return bridge_.bind<decltype(&TQILGetCameraPictInfo)>("_TQILGetCameraPictInfo@32")(
      &record_, selector1_, selector2_, number, withThumbnail ? 1 : 0, thumbnail_.data(), &picture_,
      specificPicture());
}

std::optional<pictures::BgrRows> CameraSession::thumbnail() const {
  int32_t orientation = 0;
  // Only types 100, 101 and 104 report an orientation; any other type keeps 0.
  switch (record_.driver.cameratype) {
    case 100: orientation = pictureA_.orientation; break;
    // The four bytes are copied with memcpy because they may not be aligned for an int32_t read.
    case 101: std::memcpy(&orientation, pictureB_.bytes + TQIL_ORIENTATION_BC, 4); break;
    case 104: std::memcpy(&orientation, pictureC_.bytes + TQIL_ORIENTATION_BC, 4); break;
  }
  int width = picture_.thumbwidth, height = picture_.thumbheight;
  // Orientations 1 and 3 swap the sides: 96 x 64 becomes 64 x 96.
  if (orientation == 1 || orientation == 3) std::swap(width, height);
  // Each point takes three bytes, so 96 x 64 needs 18432 bytes, within the 18433 given to such
  // types.
  const bool fits = width > 0 && height > 0 && std::size_t(width) * std::size_t(height) * 3 <= thumbnail_.size();
  if (orientation < 0 || orientation > 3 || !fits) return std::nullopt;
  const std::ptrdiff_t row = std::ptrdiff_t(width) * 3;
  // Rows are read bottom-up: starting at the last row with a negative stride, width 96 gives a row
  // of 288 bytes, and the first row read begins at 288 × (height - 1).
  return pictures::BgrRows{thumbnail_.data() + row * (height - 1), -row, width, height};
}

int16_t CameraSession::transfer(bool native, int32_t quality) {
  // Passes the selectors as open() or selectPictures() last set them.
  return transfer_.run(calls(), record_, selector1_, selector2_, picture_, native, quality, file_);
}

CameraCalls CameraSession::calls() {
  return {bridge_.bind<decltype(&TQILGetCameraPictInfo)>("_TQILGetCameraPictInfo@32"),
          bridge_.bind<decltype(&TQILGetCameraPictureAsJPEG)>("_TQILGetCameraPictureAsJPEG@40"),
          bridge_.bind<decltype(&TQILGetNativePicture)>("_TQILGetNativePicture@24"),
          bridge_.bind<decltype(&TQILDeletePicture)>("_TQILDeletePicture@16")};
}

}  // namespace fotivo
