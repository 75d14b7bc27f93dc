/*
 * Adapts an open camera to the batch import. Pictures take indices 0 to pictures_-1 and the
 * camera's videos follow them, so an index at or past pictures_ maps through videos_ to a place
 * among the other files. Pictures are described through the bridge's information call and
 * transferred by PictureTransfer. Videos are recognised by their first bytes and handed over as
 * CameraPieces, read straight from the camera. A still whose base name matches a MOV is checked
 * against that MOV's content identifier when it is fetched. Deletions shift the camera's
 * numbering, which number() and otherplace() correct by counting what went before.
 */
#include "camera/camera_batch.h"

#include <QTemporaryFile>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <iterator>
#include <ctime>

#include "camera/camera_files.h"
#include "camera/camerrname.h"
#include "import/album_names.h"
#include "library/import_target.h"
#include "library/paths.h"
#include "pictures/kinds.h"
#include "pictures/video.h"

namespace fotivo {

namespace {

// Room for the largest thumbnail of any camera type; the information call is asked for none.
constexpr std::size_t workBuffer = 18433;

// The picture's time stamp as the program writes a date and time: 12/09/97 10:23:45 AM.
std::string stamptext(const TQILPictInfoRec& info) {
  char text[40];
  // Hours 0 and 12 both show as 12: hour 0 gives 12 AM, hour 12 gives 12 PM and hour 13 gives 1
  // PM.
  const int hour12 = info.hours % 12 == 0 ? 12 : info.hours % 12;
  // The year keeps only its last two digits: 1997 gives 97 and 2005 gives 05.
  std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d %s", info.month, info.day, info.year % 100, hour12,
                info.minutes, info.seconds, info.hours < 12 ? "AM" : "PM");
  return text;
}

// A live picture's motion is a short clip, held whole beside its still.
constexpr uint64_t largestmotion = 256u << 20;

// The character goes through unsigned char because std::toupper is undefined for negative values
// other than EOF.
std::string uppercase(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Returns the text after the last dot, or "" when there is none: "IMG_1.HEIC" gives "HEIC" and
// "README" gives "".
std::string extensionof(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Builds a fetch result that carries only the reason the item could not be had.
Fetched unreadable(std::string why) {
  Fetched fetched;
  fetched.failure = std::move(why);
  return fetched;
}

// Only exactly one takes the singular: 1 gives "1 video", while 0 and 2 give "0 videos" and "2
// videos".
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
  // With 12 names, the first ten are joined and ", and 2 more" follows them before the closing
  // parenthesis.
  if (names.size() > named) text += separator + "and " + std::to_string(names.size() - named) + " more";
  return text + ")";
}

}  // namespace

CameraSource::CameraSource(const CameraCalls& calls, TQILCameraRec& session, void* specific, int pictures,
                           bool native, int32_t quality, bool deleteafter, std::vector<std::string> names,
                           std::vector<std::string> others)
    : calls_(calls),
      session_(session),
      specific_(specific),
      pictures_(pictures),
      native_(native),
      quality_(quality),
      deleteafter_(deleteafter),
      names_(std::move(names)),
      others_(std::move(others)) {
  // Names that do not match the picture count one for one are all dropped, so label() falls back
  // to numbers rather than pairing a name with the wrong picture.
  if (names_.size() != std::size_t(pictures)) names_.clear();
  // Base names are upper-cased so that "img_1.mov" pairs with "IMG_1.HEIC"; when two MOVs share a
  // base name, the later one wins.
  std::map<std::string, int> movs;  // by name without extension, upper case
  for (std::size_t k = 0; k < others_.size(); ++k) {
    if (!pictures::is_video_name(others_[k])) continue;
    // videos_ holds each video's start place in others_, in the camera's order, and so fixes the
    // order in which videos follow the pictures.
    videos_.push_back(int(k));
    if (uppercase(extensionof(others_[k])) == "MOV") movs[uppercase(withextension(others_[k], ""))] = int(k);
  }
  // A picture counts as possibly live only when it has a still extension and a MOV of the same
  // base name exists; the identifiers are compared later, in fetch().
  for (std::size_t p = 0; p < names_.size(); ++p) {
    const std::string extension = uppercase(extensionof(names_[p]));
    const auto mov = movs.find(uppercase(withextension(names_[p], "")));
    if (mov != movs.end() && (extension == "HEIC" || extension == "HEIF" || extension == "JPG" || extension == "JPEG"))
      motions_[int(p)] = mov->second;
  }
  // Each item, picture or video, gets one stamp and one extension; extensions stay JPG until a
  // fetch learns the real one.
  stamps_.resize(std::size_t(count()));
  extensions_.resize(std::size_t(count()), "JPG");
}

std::string CameraSource::label(int i) const {
  // For a video, i - pictures_ indexes videos_, which gives the file's place in others_ and so its
  // camera name.
  if (i >= pictures_) return others_[std::size_t(videos_[std::size_t(i - pictures_)])];
  // Without camera names, a picture is labelled by its 1-based number: i = 0 gives "Picture 1".
  return names_.empty() ? "Picture " + std::to_string(i + 1) : names_[std::size_t(i)];
}

std::vector<std::string> CameraSource::leftalone() const {
  std::vector<std::string> left;
  for (const std::string& name : others_)
    if (!pictures::is_video_name(name)) left.push_back(name);
  return left;
}

int16_t CameraSource::describe(int i) {
  // Describing the same picture twice in a row reuses info_ and makes no call to the bridge.
  if (described_ == i) return 0;
  std::vector<uint8_t> work(workBuffer, 0);
  // Passes selectors 1 and -1, as the download window does after selectPictures(); number(i)
  // corrects for pictures already deleted.
  const int16_t code = calls_.pictinfo(&session_, 1, -1, number(i), 0, work.data(), &info_, specific_);
  if (code != 0) {
    // A failed call leaves info_ unreliable, so no picture counts as described.
    described_ = -1;
    return code;
  }
  described_ = i;
  // The name comes from the picture's own time stamp, so stamp(i) stays "PICTURE" only until the
  // picture is described.
  stamps_[std::size_t(i)] = stampname(stamptext(info_));
  return 0;
}

std::string CameraSource::origin(int i) {
  // The information call covers only pictures, so a video's origin is built from its label, size
  // and modification time; a failed info call gives "".
  if (i >= pictures_) {
    uint64_t size = 0;
    int64_t mtime = 0;
    const CameraFile file(session_, CameraFiles::others, videoplace(i));
    if (file.info(size, mtime) != 0) return {};
    return "camera video " + label(i) + " " + std::to_string(size) + " " + std::to_string(mtime);
  }
  return describe(i) == 0 ? cameraorigin(session_, info_) : std::string();
}

int CameraSource::otherplace(int k) const {
  // Counts the deleted places below k: with 2 and 5 deleted, place 7 is now 5 and place 3 is now
  // 2.
  return k - int(std::distance(deletedothers_.begin(), deletedothers_.lower_bound(k)));
}

std::string CameraSource::motionidentifier(int k, std::string& bytes) const {
  const CameraFile file(session_, CameraFiles::others, otherplace(k));
  uint64_t size = 0;
  int64_t mtime = 0;
  // A file larger than largestmotion (256 MiB) is refused before any of its bytes is read.
  if (file.info(size, mtime) != 0 || size > largestmotion) return {};
  bytes.resize(std::size_t(size));
  for (std::size_t done = 0; done < bytes.size();) {
    // Each read asks for at most INT32_MAX bytes because the call counts in int32_t; a zero or
    // negative answer gives up instead of looping.
    const int32_t got = file.read(done, bytes.data() + done, int32_t(std::min<std::size_t>(bytes.size() - done, INT32_MAX)));
    if (got <= 0) return {};
    done += std::size_t(got);
  }
  // The clip's facts are read from a file: a temporary one, outside the library.
  QTemporaryFile clip;
  // A short write or a failed flush gives "", so a clip that could not be staged never matches a
  // still.
  if (!clip.open() || clip.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !clip.flush())
    return {};
  return pictures::read_video_facts(clip.fileName().toStdString()).content_identifier;
}

Fetched CameraSource::fetchvideo(int i) {
  const int k = videos_[std::size_t(i - pictures_)];
  // A live picture's MOV went in with its still, or, its still known already, was stored
  // with it before.
  const auto still = std::find_if(motions_.begin(), motions_.end(), [k](const auto& pair) { return pair.second == k; });
  std::string bytes;
  // The identifier test runs only when the MOV has a still that was not fetched in this batch, and
  // it reads the whole MOV into bytes just to decide.
  if (companions_.count(k) ||
      (still != motions_.end() && !fetched_.count(still->first) && !motionidentifier(k, bytes).empty())) {
    Fetched fetched;
    fetched.companion = true;
    return fetched;
  }
  uint64_t size = 0;
  int64_t mtime = 0;
  const CameraFile file(session_, CameraFiles::others, videoplace(i));
  if (const int32_t code = file.info(size, mtime); code != 0)
    return unreadable("its information could not be read: " + camerrname(int16_t(code)));
  // Its kind is told by its first bytes; they are read again with the rest.
  char head[4096];
  // Reads at most 4096 bytes; a shorter file gives fewer, and only a negative answer counts as an
  // error.
  const int32_t got = file.read(0, head, int32_t(sizeof head));
  if (got < 0) return unreadable("it could not be read: " + camerrname(int16_t(got)));
  extensions_[std::size_t(i)] =
      pictures::video_extension(pictures::sniff_video(reinterpret_cast<const std::uint8_t*>(head), std::size_t(got)));
  // A kind that cannot be recognised gets no extension, and the video is reported unreadable
  // instead of stored.
  if (extensions_[std::size_t(i)].empty()) return unreadable("it is not a video that can be read");
  // Named by the time the camera gives the file, in local time.
  const std::time_t when = mtime > 0 ? std::time_t(mtime) : std::time(nullptr);
  std::tm local{};
  // localtime_r writes into local rather than into a shared static buffer.
  localtime_r(&when, &local);
  char text[40];
  // Uses the same layout that stamptext gives a picture, 12/09/97 10:23:45 AM, so pictures and
  // videos are named by one rule.
  std::strftime(text, sizeof text, "%m/%d/%y %I:%M:%S %p", &local);
  stamps_[std::size_t(i)] = stampname(text);
  Fetched fetched;
  // The CameraFile is copied into the pieces object, which keeps its own offset; the rest of the
  // video is read later, through that object.
  fetched.pieces = std::make_shared<CameraPieces>(file);
  return fetched;
}

Fetched CameraSource::fetch(int i, std::string spare) {
  if (i >= pictures_) return fetchvideo(i);
  if (const int16_t code = describe(i); code != 0) return unreadable("its information could not be read: " + camerrname(code));
  // spare goes to the transfer and is then moved into the result as the picture's bytes.
  if (const int16_t code = transfer_.run(calls_, session_, 1, -1, info_, native_, quality_, spare); code != 0)
    return unreadable(std::string("it could not be transferred ") + transfer_.failedstep() + ": " + camerrname(code));
  extensions_[std::size_t(i)] = transfer_.extension();
  // fetched_ tells a later MOV turn that its still was taken in this batch.
  fetched_.insert(i);
  Fetched fetched;
  fetched.bytes = std::move(spare);
  fetched.copy = transfer_.jpeg();
  if (const auto mov = motions_.find(i); mov != motions_.end()) {
    const auto* still = reinterpret_cast<const std::uint8_t*>(fetched.bytes.data());
    // The MOV is read whole into fetched.motion. It is kept only when its identifier equals the
    // still's; otherwise the motion is cleared and the MOV comes in as an ordinary video on its
    // own turn.
    const std::string identifier = motionidentifier(mov->second, fetched.motion);
    if (!identifier.empty() && identifier == pictures::live_photo_identifier(still, fetched.bytes.size()))
      companions_.insert(mov->second);
    else
      fetched.motion.clear();
  }
  return fetched;
}

std::string CameraSource::stamp(int i) const {
  const std::string& stamp = stamps_[std::size_t(i)];
  // A video that was never fetched, or a picture that was never described, falls back to
  // "PICTURE".
  return stamp.empty() ? "PICTURE" : stamp;
}

bool CameraSource::takenames(const std::string& dir, int i, const NameClaim& claim) {
  // Each candidate path is claimed together with its .BMP sibling.
  const auto withbitmap = [&](const std::string& path) { return claim(path, withextension(path, "BMP")); };
  // The name has to be free for the item's own extension and for JPG, MOV and BMP, so a still, its
  // copy, its motion and its bitmap can share it. When no name is found, BatchSource's own rule is
  // tried.
  return !uniquename(dir, stamp(i), {extensions_[std::size_t(i)], "JPG", "MOV", "BMP"}, withbitmap).empty() ||
         BatchSource::takenames(dir, i, claim);
}

std::string CameraSource::stored(int i) {
  // Nothing is deleted unless the user asked for it; "" means no failure.
  if (!deleteafter_) return {};
  const auto removeother = [this](int k) -> std::string {
    if (const int32_t code = CameraFile(session_, CameraFiles::others, otherplace(k)).remove(); code != 0)
      return "it could not be deleted from the camera: " + camerrname(int16_t(code));
    // Recording the start place here makes otherplace() shift every later file down by one.
    deletedothers_.insert(k);
    return {};
  };
  if (i >= pictures_) return removeother(videos_[std::size_t(i - pictures_)]);
  // A picture is removed by its current number, and deleted_ then lowers every later number: after
  // two deletions, i = 4 is number 3.
  const int16_t code = calls_.remove(&session_, 1, -1, number(i));
  if (code != 0) return "it could not be deleted from the camera: " + camerrname(code);
  ++deleted_;
  // Drops the held description once the camera's numbering has shifted.
  if (described_ >= 0) described_ = -1;
  // A live picture's motion goes with it.
  if (const auto mov = motions_.find(i); mov != motions_.end() && companions_.count(mov->second))
    return removeother(mov->second);
  return {};
}

std::string savereport(const BatchReport& report, const std::vector<std::string>& others) {
  std::string text = "Saved " + importedcount(report);
  // The kinds the most pictures have first.
  std::vector<std::pair<int, std::string>> kinds;
  // Counts are negated so that an ascending sort puts the largest first, with ties in name order:
  // JPEG 30, DNG 4 and HEIC 8 give "30 JPEG, 8 HEIC, 4 DNG".
  for (const auto& [kind, n] : report.kinds) kinds.emplace_back(-n, kind);
  std::sort(kinds.begin(), kinds.end());
  for (std::size_t k = 0; k < kinds.size(); ++k)
    text += (k ? ", " : " (") + std::to_string(-kinds[k].first) + " " + kinds[k].second + (k + 1 == kinds.size() ? ")" : "");
  if (report.skipped > 0) text += ", " + std::to_string(report.skipped) + " already in the library skipped";
  if (report.removed > 0) text += "; " + std::to_string(report.removed) + " deleted from the camera";
  std::vector<std::string> videos, rest, unreadable;
  // Each left-over name goes into videos or into the other files, decided by its name alone.
  for (const std::string& name : others) (pictures::is_video_name(name) ? videos : rest).push_back(name);
  // Unreadable items read "label: reason" and are joined with "; ", which keeps them apart from
  // the comma-separated groups around them.
  for (const auto& [label, reason] : report.unreadable) unreadable.push_back(label + ": " + reason);
  std::string left;
  for (const std::string& part : {listed(videos, "video", "videos"), listed(rest, "other file", "other files"),
                                  listed(unreadable, "file that could not be read", "files that could not be read",
                                         "; ")})
    if (!part.empty()) left += (left.empty() ? "" : ", ") + part;
  // Only groups that are not empty are joined, so a camera that gave up everything adds no "left
  // on the camera" part.
  if (!left.empty()) text += "; left on the camera: " + left;
  return text + "." + reportending(report);
}

}  // namespace fotivo
