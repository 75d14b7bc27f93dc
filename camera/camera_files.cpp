#include "camera/camera_files.h"

#include <dlfcn.h>

#include "tqsdk_files.h"

namespace fotivo {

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
