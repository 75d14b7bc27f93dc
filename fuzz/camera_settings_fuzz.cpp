// CAMERA.INI on any file: the reader ends and gives six numbers, 0 where the file
// spoils them, and names the file in whatever it tells.
#include "fuzz/fuzz_dir.h"
#include "library/camera_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fotivo;
  static fuzz::FuzzDir dir;
  dir.put(cameraininame + 1, data, size);
  const CameraSettingsFile file = loadcamerasettings(dir.path());
  fuzz::require(file.exists);
  for (const FileProblem& problem : file.problems) fuzz::require(problem.path == dir.path() + cameraininame);
  return 0;
}
