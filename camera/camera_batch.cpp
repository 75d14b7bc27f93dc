#include "camera/camera_batch.h"

#include <cstdio>
#include <vector>

#include "camera/camera_session.h"
#include "camera/camerrname.h"
#include "import/album_names.h"
#include "library/import_target.h"
#include "library/paths.h"

namespace fotivo {

namespace {

// Room for the largest thumbnail of any camera type; the information call is asked for none.
constexpr std::size_t workBuffer = 18433;

// The picture's time stamp as the program writes a date and time: 12/09/97 10:23:45 AM.
std::string stamptext(const TQILPictInfoRec& info) {
  char text[40];
  const int hour12 = info.hours % 12 == 0 ? 12 : info.hours % 12;
  std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d %s", info.month, info.day, info.year % 100, hour12,
                info.minutes, info.seconds, info.hours < 12 ? "AM" : "PM");
  return text;
}

}  // namespace

CameraSource::CameraSource(const CameraCalls& calls, TQILCameraRec& session, void* specific, int pictures,
                           int32_t quality, bool deleteafter)
    : calls_(calls),
      session_(session),
      specific_(specific),
      pictures_(pictures),
      quality_(quality),
      deleteafter_(deleteafter),
      stamps_(std::size_t(pictures)) {}

std::string CameraSource::label(int i) const { return "Picture " + std::to_string(i + 1); }

int16_t CameraSource::describe(int i) {
  if (described_ == i) return 0;
  std::vector<uint8_t> work(workBuffer, 0);
  const int16_t code = calls_.pictinfo(&session_, 1, -1, number(i), 0, work.data(), &info_, specific_);
  if (code != 0) {
    described_ = -1;
    return code;
  }
  described_ = i;
  stamps_[std::size_t(i)] = stampname(stamptext(info_));
  return 0;
}

std::string CameraSource::origin(int i) { return describe(i) == 0 ? cameraorigin(session_, info_) : std::string(); }

Fetched CameraSource::fetch(int i, std::string spare) {
  if (const int16_t code = describe(i); code != 0) return {{}, "its information could not be read: " + camerrname(code), {}};
  if (const int16_t code = transfer_.run(calls_.jpeg, session_, 1, -1, info_, quality_); code != 0)
    return {{}, "it could not be transferred as JPEG: " + camerrname(code), {}};
  spare.assign(transfer_.jpeg());
  return {std::move(spare), {}, {}};
}

std::string CameraSource::stamp(int i) const {
  const std::string& stamp = stamps_[std::size_t(i)];
  return stamp.empty() ? "PICTURE" : stamp;
}

bool CameraSource::takenames(const std::string& dir, int i, const NameClaim& claim) {
  const auto withbitmap = [&](const std::string& path) { return claim(path, withextension(path, "BMP")); };
  return !uniquename(dir, stamp(i), {"JPG", "BMP"}, withbitmap).empty() || BatchSource::takenames(dir, i, claim);
}

std::string CameraSource::stored(int i) {
  if (!deleteafter_) return {};
  const int16_t code = calls_.remove(&session_, 1, -1, number(i));
  if (code != 0) return "it could not be deleted from the camera: " + camerrname(code);
  ++deleted_;
  if (described_ >= 0) described_ = -1;
  return {};
}

}  // namespace fotivo
