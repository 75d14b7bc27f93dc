// Clips made by ffmpeg from its test pattern, as phones and cameras write them, for the tests
// of everything that takes videos in.
#pragma once

#include <string>

namespace fotivo::test {

// A container and its codecs as ffmpeg's arguments.
struct ClipKind {
  const char* name;       // the test's name for it: "Mp4H264Aac"
  const char* extension;  // the file's, lower case
  const char* codecs;     // ffmpeg's output arguments
};

// MP4 and MOV with H.264 and HEVC, AAC and PCM sound; AVCHD's MTS; AVI, 3GP, MKV and WebM.
extern const ClipKind clipkinds[9];

// Makes path a clip of kind from ffmpeg's moving test pattern with a tone, 160 x 120,
// `seconds` long; extra: more output arguments ("-metadata creation_time=..."). False when
// ffmpeg failed.
bool makeclip(const std::string& path, const ClipKind& kind, double seconds = 2, const std::string& extra = "");

// A Live Photo as a phone writes it: stem + ".JPG", a still whose maker note carries the
// content identifier, and stem + ".MOV", a clip that carries it in its QuickTime keys.
bool makelivepair(const std::string& stem, const std::string& identifier);

// The SHA-256 of a file's bytes, or "" when it cannot be read.
std::string filesha256(const std::string& path);

}  // namespace fotivo::test
