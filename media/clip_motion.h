// What a shown item plays: a video file's clip, a live picture's motion beside its still, or
// the clip a Motion Photo carries in its own file.
#pragma once

#include <QString>
#include <optional>

namespace fotivo {

struct ClipMotion {
  QString file;       // the clip to play
  bool live = false;  // the motion of a still, which shows until the motion plays
};

// The motion of the picture file at path, nothing for a still without one. A Motion Photo's
// clip is copied once into the user's cache, never beside the picture in the library.
std::optional<ClipMotion> clipmotion(const QString& path);

}  // namespace fotivo
