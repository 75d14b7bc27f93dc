#include "camera/camera_files.h"

#include <dlfcn.h>

#include <algorithm>
#include <climits>

#include "camera/camerrname.h"
#include "tqsdk_files.h"

namespace fotivo {

namespace {

constexpr int32_t notsupported = -1003;

// A call of the camera library the bridge loaded, never of a second one; null where it has
// none. Looked up at each use: the bridge loads the library again for each session.
template <class Call>
Call* cameracall(const char* name) {
  void* library = ::dlopen("libtqsdk32.so", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return nullptr;
  auto* call = reinterpret_cast<Call*>(::dlsym(library, name));
  ::dlclose(library);
  return call;
}

}  // namespace

CameraFile::CameraFile(const TQILCameraRec& session, CameraFiles which, int index)
    : session_(session), which_(which == CameraFiles::pictures ? TQFilesPictures : TQFilesOthers), index_(index) {}

int32_t CameraFile::info(uint64_t& size, int64_t& mtime) const {
  auto* call = cameracall<decltype(TQFileInfo)>("TQFileInfo");
  return call ? call(session_.area, which_, index_, &size, &mtime) : notsupported;
}

int32_t CameraFile::read(uint64_t offset, char* into, int32_t size) const {
  auto* call = cameracall<decltype(TQFileRead)>("TQFileRead");
  return call ? call(session_.area, which_, index_, offset, reinterpret_cast<uint8_t*>(into), size) : notsupported;
}

int32_t CameraFile::remove() const {
  auto* call = cameracall<decltype(TQFileDelete)>("TQFileDelete");
  return call ? call(session_.area, which_, index_) : notsupported;
}

std::int64_t CameraPieces::read(std::span<char> room, std::string& why) {
  const int32_t got = file_.read(offset_, room.data(), int32_t(std::min<std::size_t>(room.size(), INT32_MAX)));
  if (got < 0) {
    why = camerrname(int16_t(got));
    return -1;
  }
  offset_ += uint64_t(got);
  return got;
}

std::optional<std::vector<std::string>> camerafilenames(const TQILCameraRec& session, CameraFiles which) {
  // The camera library the bridge loaded, never a second one.
  void* library = ::dlopen("libtqsdk32.so", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return std::nullopt;
  const auto call = reinterpret_cast<decltype(&TQFileNames)>(::dlsym(library, "TQFileNames"));
  std::optional<std::vector<std::string>> names;
  const int32_t kind = which == CameraFiles::pictures ? TQFilesPictures : TQFilesOthers;
  std::string text;
  for (int32_t size = call ? call(session.area, kind, nullptr, 0) : -1; size >= 0;) {
    text.resize(std::size_t(size));
    const int32_t needed = call(session.area, kind, text.data(), size);
    if (needed == size) {
      names.emplace();
      for (std::size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        names->push_back(text.substr(from, end - from));
    }
    size = needed > size ? needed : -1;  // the camera's files changed in between: asked again
  }
  ::dlclose(library);
  return names;
}

}  // namespace fotivo
