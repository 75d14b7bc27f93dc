#include "camera/picture_transfer.h"

#include <cstdio>

#include "pictures/kinds.h"

namespace fotivo {

namespace {

constexpr int16_t imageProcessError = -1009;  // the camera library's "not a picture" code
constexpr const char* inNativeForm = "in native form";
constexpr const char* asJpeg = "as JPEG";

}  // namespace

std::string cameraorigin(const TQILCameraRec& session, const TQILPictInfoRec& picture) {
  char text[80];
  std::snprintf(text, sizeof text, "camera %d %d %d %04d-%02d-%02d %02d:%02d:%02d", int(session.driver.cameratype),
                int(picture.picturesize), int(picture.word5), picture.year, picture.month, picture.day,
                picture.hours, picture.minutes, picture.seconds);
  return text;
}

bool keepsfiles(const TQILPictInfoRec& picture) { return picture.workingsize == 0; }

int16_t PictureTransfer::native(const CameraCalls& calls, TQILCameraRec& session, int32_t selector1,
                                int16_t selector2, TQILPictInfoRec& info, std::string& file) {
  failedstep_ = inNativeForm;
  const int32_t size = info.picturesize;
  if (size < 0 || size > largestTransfer) return memoryFull;
  // One byte more than the picture, as the camera's native transfer has always been given.
  // Memory that grows keeps nothing of what it held, and takes an eighth more, so that the next
  // pictures of about this size fit (doubling it would hold twice the largest picture).
  if (file.capacity() <= std::size_t(size)) {
    file.clear();
    file.reserve(std::size_t(size) + std::size_t(size) / 8 + 1);
  }
  file.resize(std::size_t(size) + 1);
  const int16_t code = calls.native(&session, selector1, selector2, &info, size, file.data());
  file.resize(code == 0 ? std::size_t(size) : 0);
  if (code == 0) failedstep_ = "";
  return code;
}

int16_t PictureTransfer::run(const CameraCalls& calls, TQILCameraRec& session, int32_t selector1, int16_t selector2,
                             TQILPictInfoRec& info, bool native, int32_t quality, std::string& file) {
  extension_.clear();
  withjpeg_ = false;
  bool fromnative = true;
  if (keepsfiles(info)) {
    if (const int16_t code = this->native(calls, session, selector1, selector2, info, file); code != 0) return code;
    extension_ = pictures::stored_extension(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    if (extension_.empty()) {
      failedstep_ = inNativeForm;
      return imageProcessError;
    }
    native = native && extension_ != "JPG";  // a JPEG serves as its own copy
  } else if (native) {
    if (const int16_t code = this->native(calls, session, selector1, selector2, info, file); code != 0) return code;
    extension_ = "TQN";
  } else {
    fromnative = false;
    extension_ = "JPG";
  }
  if (fromnative && !native) return 0;
  failedstep_ = asJpeg;
  if (const int16_t code = jpeg_.run(calls.jpeg, session, selector1, selector2, info, quality); code != 0) return code;
  failedstep_ = "";
  if (fromnative)
    withjpeg_ = true;
  else
    file.assign(jpeg_.jpeg());
  return 0;
}

void PictureTransfer::release() {
  jpeg_.release();
  withjpeg_ = false;
}

}  // namespace fotivo
