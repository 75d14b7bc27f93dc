/*
 * Reads TQSDK_CAMERA, or else TQSDK_CARD, into a CameraChoice, and answers nothing for any text it
 * does not recognise.
 */
#include "sdk/camera_choice.h"

#include <cstdlib>

namespace tqsdk {

std::optional<CameraChoice> camera_choice() {
  const char* named = std::getenv("TQSDK_CAMERA");
  const std::string text = named != nullptr ? named : "";
  CameraChoice choice;
  // With TQSDK_CAMERA unset or empty, a non-empty TQSDK_CARD names the card; otherwise the default
  // choice stands, a real camera with empty model and port.
  if (text.empty()) {
    if (const char* card = std::getenv("TQSDK_CARD"); card != nullptr && *card != '\0')
      choice = {CameraChoice::Kind::card, card, {}, {}};
    return choice;
  }
  if (text == "card") return CameraChoice{CameraChoice::Kind::samplecard, {}, {}, {}};
  if (text.rfind("card:", 0) == 0 && text.size() > 5) return CameraChoice{CameraChoice::Kind::card, text.substr(5), {}, {}};
  if (text == "gphoto2") return choice;
  // The model's name holds no "@"; the port's may.
  if (const auto at = text.find('@'); text.rfind("gphoto2:", 0) == 0 && at != std::string::npos && at > 8 &&
                                      at + 1 < text.size())
    return CameraChoice{CameraChoice::Kind::real, {}, text.substr(8, at - 8), text.substr(at + 1)};
  // Anything else falls here: "card:" with no directory, or "gphoto2:@port" whose model is empty.
  return std::nullopt;
}

}  // namespace tqsdk
