// The readers whose codec libraries (libheif, libwebp, libtiff, LibRaw, lcms2) load only when
// a picture first needs them: they live in the module libfotivo_codecs.so, found through the
// RUNPATH of the program or library that reads pictures, so that starting the program loads
// none of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pictures/readers.h"

namespace pictures {

struct Codecs {
  Reader heif, avif, webp, tiff, raw;
  void (*icc_to_srgb)(Picture& picture, const std::uint8_t* icc, std::size_t size);
  void (*nclx_to_srgb)(Picture& picture, int primaries, int transfer);
};

// The name that the module exports its table under.
inline constexpr const char* codecs_symbol = "fotivo_codecs";
inline constexpr const char* codecs_module = "libfotivo_codecs.so";

struct LoadedCodecs {
  const Codecs* codecs = nullptr;  // null when the module could not be loaded
  std::string problem;             // why not
};

// The module, loaded on the first call; later calls give the same result.
const LoadedCodecs& codecs();

// Loads a module of that name and takes its table: for codecs() and for tests of a missing one.
LoadedCodecs load_codecs(const char* module);

}  // namespace pictures
