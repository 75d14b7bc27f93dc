#include "import/file_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>

#include "app/picture_file.h"
#include "library/file_look.h"
#include "library/names.h"
#include "library/paths.h"
#include "pictures/kinds.h"
#include "pictures/pictures.h"
#include "pictures/video.h"

namespace fotivo {

namespace fs = std::filesystem;

namespace {

std::string lowered(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The Exif block lies at the start of the file: a JPEG's within its first 64 KB, the other
// formats' mostly so. A card's every picture is looked at before the import starts, so the
// first look is short, and a longer one is taken only where it found no date.
constexpr std::size_t firstlook = 64 << 10, factsbytes = 256 << 10;

pictures::Facts headfacts(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  std::string head;
  pictures::Facts facts;
  for (const std::size_t look : {firstlook, factsbytes}) {
    const std::size_t had = head.size();
    head.resize(look);
    in.read(head.data() + had, std::streamsize(look - had));
    head.resize(had + std::size_t(in.gcount()));
    facts = pictures::read_facts(reinterpret_cast<const std::uint8_t*>(head.data()), head.size(), error ? 0 : size);
    if (facts.taken || head.size() < look) break;
  }
  return facts;
}

// When the picture was taken, as a sortable key: its Exif date (a video's creation time),
// else the file's time.
std::tuple<int, int, int, int, int, int, std::int64_t> takenkey(const std::string& path) {
  const std::optional<pictures::DateTaken> taken =
      pictures::is_video_name(path) ? pictures::read_video_facts(path).created : headfacts(path).taken;
  if (taken) {
    const pictures::DateTaken& t = *taken;
    return {t.year, t.month, t.day, t.hour, t.minute, t.second, 0};
  }
  // Without a date the file's time comes after every dated picture of the same moment.
  const std::int64_t modified = lookat(path).modified;
  const std::time_t seconds = std::time_t(modified / 1000000000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
          modified % 1000000000};
}

}  // namespace

namespace {

// A live picture's motion is a short clip, held whole beside its still.
constexpr std::uintmax_t largestmotion = 256u << 20;

std::string readwhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

FileSource::FileSource(std::vector<std::string> paths)
    : paths_(std::move(paths)), motions_(paths_.size()), companions_(paths_.size()) {
  std::map<std::string, std::size_t> stills;  // by path without extension
  for (std::size_t k = 0; k < paths_.size(); ++k) {
    const std::string extension = lowered(paths_[k].substr(paths_[k].rfind('.') + 1));
    if (extension == "heic" || extension == "heif" || extension == "jpg" || extension == "jpeg")
      stills[withextension(paths_[k], "")] = k;
  }
  for (std::size_t k = 0; k < paths_.size(); ++k) {
    const auto still = stills.find(withextension(paths_[k], ""));
    std::error_code error;
    if (lowered(paths_[k].substr(paths_[k].rfind('.') + 1)) != "mov" || still == stills.end() ||
        fs::file_size(paths_[k], error) > largestmotion || error)
      continue;
    const std::string identifier = pictures::read_video_facts(paths_[k]).content_identifier;
    const std::string bytes = readwhole(paths_[still->second]);
    if (identifier.empty() ||
        identifier != pictures::live_photo_identifier(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
      continue;
    motions_[still->second] = paths_[k];
    companions_[k] = true;
  }
}

std::string FileSource::label(int i) const { return filepart(paths_[std::size_t(i)]); }

namespace {

// A video file read in pieces.
class FilePieces : public Pieces {
 public:
  explicit FilePieces(const std::string& path) : in_(path, std::ios::binary) {}
  std::int64_t read(std::span<char> room, std::string& why) override {
    in_.read(room.data(), std::streamsize(room.size()));
    if (in_.bad()) {
      why = "the file could not be read whole (its medium failed)";
      return -1;
    }
    return std::int64_t(in_.gcount());
  }

 private:
  std::ifstream in_;
};

// Whether the file's first bytes are a video's.
bool isvideofile(std::ifstream& in) {
  char head[4096];
  in.read(head, sizeof head);
  const bool video = pictures::is_video(reinterpret_cast<const std::uint8_t*>(head), std::size_t(in.gcount()));
  in.clear();
  in.seekg(0);
  return video;
}

}  // namespace

Fetched FileSource::fetch(int i, std::string spare) {
  const std::string& path = paths_[std::size_t(i)];
  Fetched fetched;
  if (companions_[std::size_t(i)]) {
    fetched.companion = true;
    return fetched;
  }
  if (const std::string& motion = motions_[std::size_t(i)]; !motion.empty()) {
    fetched.motion = readwhole(motion);
    std::error_code error;
    if (fetched.motion.size() != fs::file_size(motion, error) || error) {
      fetched.failure = "its motion " + filepart(motion) + " could not be read";
      return fetched;
    }
  }
  std::ifstream in(path, std::ios::binary);
  fetched.path = path;
  fetched.bytes = std::move(spare);
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (!in || error) {
    fetched.failure = "the file could not be read: " + std::string(std::strerror(error ? error.value() : errno));
    fetched.bytes.clear();
    return fetched;
  }
  // A video may be larger than memory: it is copied in pieces.
  if (isvideofile(in)) {
    fetched.bytes.clear();
    fetched.pieces = std::make_shared<FilePieces>(path);
    return fetched;
  }
  fetched.bytes.resize(std::size_t(size));
  in.read(fetched.bytes.data(), std::streamsize(size));
  if (std::size_t(in.gcount()) != size || in.peek() != std::ifstream::traits_type::eof())
    fetched.failure = "the file could not be read whole (it changed or its medium failed)";
  return fetched;
}

std::string FileSource::picturename(int i) const {
  const std::string file = label(i);
  std::string stem = file.substr(0, file.rfind('.'));
  std::string usable;
  for (char c : stem)
    if (allowedinname(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) usable += c;
  usable = trimmed(truncatechars(trimmed(usable), 8));
  return usable.empty() ? "PICTURE" : usable;
}

std::vector<std::string> folderpictures(const std::string& folder) {
  std::vector<std::pair<std::tuple<int, int, int, int, int, int, std::int64_t>, std::string>> found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with('.')) {
      if (it->is_directory(error)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(error) || isreservedname(name)) continue;
    const auto dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : lowered(name.substr(dot + 1));
    // The program's own thumbnails are bitmaps too, but no pictures of the user's.
    if (extension == "thb") continue;
    // A damaged picture is still listed by its extension, so that the report names it.
    if (!readableextensions().count(extension) && !pictures::is_video_name(name) &&
        !PictureFile(QString::fromStdString(it->path().string())).isPicture())
      continue;
    found.emplace_back(takenkey(it->path().string()), it->path().string());
  }
  std::stable_sort(found.begin(), found.end());
  std::vector<std::string> paths;
  paths.reserve(found.size());
  for (auto& [key, path] : found) paths.push_back(std::move(path));
  return paths;
}

}  // namespace fotivo
