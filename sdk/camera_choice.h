// Which camera the library reaches: TQSDK_CAMERA, read at each opening.
//   card:DIR            the simulated camera on the card directory DIR ($TQSDK_CARD=DIR too)
//   card                the simulated camera on its sample card in the user's data directory
//   gphoto2             the first camera libgphoto2 detects
//   gphoto2:MODEL@PORT  one camera by libgphoto2's names ("Directory Browse@disk:/some/dir")
// Neither variable set: the first camera libgphoto2 detects.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tqsdk {

struct CameraChoice {
  enum class Kind { card, samplecard, real } kind = Kind::real;
  std::filesystem::path card;  // a named card
  std::string model, port;     // empty: the first camera detected
};

// Nothing when TQSDK_CAMERA names no camera this library knows.
std::optional<CameraChoice> camera_choice();

}  // namespace tqsdk
