#include <dlfcn.h>

#include "pictures/codecs.h"
#include "pictures/colour.h"

namespace pictures {

LoadedCodecs load_codecs(const char* module) {
  LoadedCodecs loaded;
  // RTLD_NOW: a codec library missing shows here, as the reason, and never later as a crash.
  void* handle = dlopen(module, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    loaded.problem = std::string("its reader could not be loaded (") + (error ? error : module) + ")";
    return loaded;
  }
  using Table = const Codecs* (*)();
  const auto table = reinterpret_cast<Table>(dlsym(handle, codecs_symbol));
  if (!table) {
    dlclose(handle);
    loaded.problem = std::string("its reader could not be loaded (") + module + " holds no readers)";
    return loaded;
  }
  loaded.codecs = table();
  return loaded;
}

const LoadedCodecs& codecs() {
  static const LoadedCodecs loaded = load_codecs(codecs_module);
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

}  // namespace pictures
