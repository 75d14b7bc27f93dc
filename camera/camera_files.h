// The names of an open real camera's files, from the camera library's own call beside the
// SDK's functions (the bridge carries no names).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tqbridge.h"

namespace fotivo {

enum class CameraFiles { pictures, others };

// The names, or nothing where the camera library in use gives none (the simulated card, a
// library without the call).
std::optional<std::vector<std::string>> camerafilenames(const TQILCameraRec& session, CameraFiles which);

}  // namespace fotivo
