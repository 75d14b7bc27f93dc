#include "camera/camera_batch.h"

#include <algorithm>
#include <cstdio>

#include "camera/camerrname.h"
#include "import/album_names.h"
#include "library/import_target.h"
#include "library/paths.h"
#include "pictures/kinds.h"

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

std::string counted(std::size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "2 videos (A.MP4, B.MOV)"; "" for none. A card of hundreds names its first ten, so that the
// report stays a message that fits a screen.
std::string listed(const std::vector<std::string>& names, const std::string& one, const std::string& many,
                   const std::string& separator = ", ") {
  constexpr std::size_t named = 10;
  if (names.empty()) return {};
  std::string text = counted(names.size(), one, many) + " (";
  for (std::size_t k = 0; k < std::min(names.size(), named); ++k) text += (k ? separator : "") + names[k];
  if (names.size() > named) text += separator + "and " + std::to_string(names.size() - named) + " more";
  return text + ")";
}

}  // namespace

CameraSource::CameraSource(const CameraCalls& calls, TQILCameraRec& session, void* specific, int pictures,
                           bool native, int32_t quality, bool deleteafter, std::vector<std::string> names)
    : calls_(calls),
      session_(session),
      specific_(specific),
      pictures_(pictures),
      native_(native),
      quality_(quality),
      deleteafter_(deleteafter),
      names_(std::move(names)),
      stamps_(std::size_t(pictures)),
      extensions_(std::size_t(pictures), "JPG") {
  if (names_.size() != std::size_t(pictures)) names_.clear();
}

std::string CameraSource::label(int i) const {
  return names_.empty() ? "Picture " + std::to_string(i + 1) : names_[std::size_t(i)];
}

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
  if (const int16_t code = describe(i); code != 0) return {{}, "its information could not be read: " + camerrname(code), {}, {}};
  if (const int16_t code = transfer_.run(calls_, session_, 1, -1, info_, native_, quality_, spare); code != 0)
    return {{}, std::string("it could not be transferred ") + transfer_.failedstep() + ": " + camerrname(code), {}, {}};
  extensions_[std::size_t(i)] = transfer_.extension();
  return {std::move(spare), {}, {}, std::string(transfer_.jpeg())};
}

std::string CameraSource::stamp(int i) const {
  const std::string& stamp = stamps_[std::size_t(i)];
  return stamp.empty() ? "PICTURE" : stamp;
}

bool CameraSource::takenames(const std::string& dir, int i, const NameClaim& claim) {
  const auto withbitmap = [&](const std::string& path) { return claim(path, withextension(path, "BMP")); };
  return !uniquename(dir, stamp(i), {extensions_[std::size_t(i)], "JPG", "BMP"}, withbitmap).empty() ||
         BatchSource::takenames(dir, i, claim);
}

std::string CameraSource::stored(int i) {
  if (!deleteafter_) return {};
  const int16_t code = calls_.remove(&session_, 1, -1, number(i));
  if (code != 0) return "it could not be deleted from the camera: " + camerrname(code);
  ++deleted_;
  if (described_ >= 0) described_ = -1;
  return {};
}

std::string savereport(const BatchReport& report, const std::vector<std::string>& others) {
  std::string text = "Saved " + counted(std::size_t(report.imported), "picture", "pictures");
  // The kinds the most pictures have first.
  std::vector<std::pair<int, std::string>> kinds;
  for (const auto& [kind, n] : report.kinds) kinds.emplace_back(-n, kind);
  std::sort(kinds.begin(), kinds.end());
  for (std::size_t k = 0; k < kinds.size(); ++k)
    text += (k ? ", " : " (") + std::to_string(-kinds[k].first) + " " + kinds[k].second + (k + 1 == kinds.size() ? ")" : "");
  if (report.skipped > 0) text += ", " + std::to_string(report.skipped) + " already in the library skipped";
  if (report.removed > 0) text += "; " + std::to_string(report.removed) + " deleted from the camera";
  std::vector<std::string> videos, rest, unreadable;
  for (const std::string& name : others) (pictures::is_video_name(name) ? videos : rest).push_back(name);
  for (const auto& [label, reason] : report.unreadable) unreadable.push_back(label + ": " + reason);
  std::string left;
  for (const std::string& part : {listed(videos, "video", "videos"), listed(rest, "other file", "other files"),
                                  listed(unreadable, "file that could not be read", "files that could not be read",
                                         "; ")})
    if (!part.empty()) left += (left.empty() ? "" : ", ") + part;
  if (!left.empty()) text += "; left on the camera: " + left;
  return text + "." + reportending(report);
}

}  // namespace fotivo
