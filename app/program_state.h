// The state that every window of the program shares for the whole run.
#pragma once

#include <string>

#include "library/model.h"
#include "tqbridge.h"

namespace fotivo {

struct ProgramState {
  Model model;
  bool thumbson = false; // the thumbnail strip is shown
  int thumbfirst = 0;    // number of the picture in the strip's first column
  bool camopen = false;  // a camera session is open and must be closed at exit
  TQILCameraRec camsession{};  // how to reach the camera
  int imgformat = 0;     // camera image format: 0 JPEG, 1 native
  int jpegquality = 0;   // camera JPEG quality
  std::string editorpath;  // the external picture editor
};

}  // namespace fotivo
