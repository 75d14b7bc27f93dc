#include <dlfcn.h>

#include "pictures/codecs.h"
#include "pictures/colour.h"

namespace pictures {
namespace {

// The table that the module exports under `symbol`, or null and why not.
template <class Table>
const Table* load_table(const char* module, const char* symbol, std::string& problem) {
  // RTLD_NOW: a codec library missing shows here, as the reason, and never later as a crash.
  void* handle = dlopen(module, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    problem = std::string("its reader could not be loaded (") + (error ? error : module) + ")";
    return nullptr;
  }
  // Called through the function's own type: a call through another is undefined.
  const auto table = reinterpret_cast<const Table* (*)()>(dlsym(handle, symbol));
  if (!table) {
    dlclose(handle);
    problem = std::string("its reader could not be loaded (") + module + " holds no readers)";
    return nullptr;
  }
  return table();
}

}  // namespace

LoadedCodecs load_codecs(const char* module) {
  LoadedCodecs loaded;
  loaded.codecs = load_table<Codecs>(module, codecs_symbol, loaded.problem);
  return loaded;
}

const LoadedCodecs& codecs() {
  static const LoadedCodecs loaded = load_codecs(codecs_module);
  return loaded;
}

const LoadedVideoCodecs& video_codecs() {
  static const LoadedVideoCodecs loaded = [] {
    LoadedVideoCodecs video;
    video.codecs = load_table<VideoCodecs>(video_codecs_module, video_codecs_symbol, video.problem);
    return video;
  }();
  return loaded;
}

// Outside the module the colour conversions of JPEG and PNG pictures go to the module's, and
// load it only for a picture that describes its colours. Without the module colours stay as
// the file has them, as for a profile that cannot be read.
void icc_to_srgb(Picture& picture, const std::uint8_t* icc, std::size_t size) {
  if (icc == nullptr || size == 0) return;
  if (const Codecs* loaded = codecs().codecs) loaded->icc_to_srgb(picture, icc, size);
}

void nclx_to_srgb(Picture& picture, int primaries, int transfer) {
  if (const Codecs* loaded = codecs().codecs) loaded->nclx_to_srgb(picture, primaries, transfer);
}

// Clips are read by the video module; without it they are told why.
VideoFacts read_video_facts(const std::string& path, VideoRange range) {
  const LoadedVideoCodecs& loaded = video_codecs();
  if (loaded.codecs) return loaded.codecs->facts(path, range);
  VideoFacts facts;
  facts.problem = loaded.problem;
  return facts;
}

Decoded decode_video_frame(const std::string& path, std::uint32_t least_width, std::uint32_t least_height,
                           VideoRange range, VideoFacts* facts) {
  const LoadedVideoCodecs& loaded = video_codecs();
  if (loaded.codecs) return loaded.codecs->frame(path, least_width, least_height, range, facts);
  if (facts) facts->problem = loaded.problem;
  return failed(loaded.problem);
}

}  // namespace pictures
