// The readers whose codec libraries (libheif, libwebp, libtiff, LibRaw, lcms2) load only when
// a picture first needs them: they live in the module libfotivo_codecs.so, found through the
// RUNPATH of the program or library that reads pictures, so that starting the program loads
// none of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pictures/readers.h"
#include "pictures/video.h"

namespace pictures {

struct Codecs {
  Reader heif, avif, webp, tiff, raw;
  void (*icc_to_srgb)(Picture& picture, const std::uint8_t* icc, std::size_t size);
  void (*nclx_to_srgb)(Picture& picture, int primaries, int transfer);
};

// The name that the module exports its table under.
inline constexpr const char* codecs_symbol = "fotivo_codecs";
inline constexpr const char* codecs_module = "libfotivo_codecs.so";

// A module's table as loaded.
template <class Table>
struct Loaded {
  const Table* codecs = nullptr;  // null when the module could not be loaded
  std::string problem;            // why not
};
using LoadedCodecs = Loaded<Codecs>;

// The module, loaded on the first call; later calls give the same result.
const LoadedCodecs& codecs();

// Loads a module of that name and takes its table: for codecs() and for tests of a missing one.
LoadedCodecs load_codecs(const char* module);

// The readers of clips through FFmpeg's libraries, in a module of their own
// (libfotivo_video.so), so that neither start-up nor a still picture loads them.
struct VideoCodecs {
  VideoFacts (*facts)(const std::string& path, VideoRange range);
  Decoded (*frame)(const std::string& path, std::uint32_t least_width, std::uint32_t least_height, VideoRange range,
                   VideoFacts* facts);
};

inline constexpr const char* video_codecs_symbol = "fotivo_video_codecs";
inline constexpr const char* video_codecs_module = "libfotivo_video.so";

using LoadedVideoCodecs = Loaded<VideoCodecs>;

// The module, loaded on the first clip; later calls give the same result.
const LoadedVideoCodecs& video_codecs();

}  // namespace pictures
