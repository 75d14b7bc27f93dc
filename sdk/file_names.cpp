// The names of a real camera's files, beside the SDK's functions.
#include <cstring>
#include <string>

#include "tqsdk_files.h"

#include "sdk/codes.h"
#include "sdk/real_camera.h"
#include "sdk/session.h"

using namespace tqsdk;

// Argument checks run before the session test, so a bad `which` answers BadArgError even for a
// closed session.
extern "C" __attribute__((visibility("default"))) int32_t TQFileNames(const uint8_t* area, int32_t which, char* names,
                                                                      int32_t size) {
  if (area == nullptr || (which != TQFilesPictures && which != TQFilesOthers) || size < 0 ||
      (names == nullptr && size > 0))
    return BadArgError;
  if (!session_open(area)) return NotOpenError;
  const RealCamera* real = real_camera_of(area);
  if (real == nullptr) return CameraFunctionNotSupported;
  try {
    std::string text;
    for (const RemoteFile& file : which == TQFilesPictures ? real->pictures() : real->others()) text += file.name + "\n";
    if (text.size() > INT32_MAX) return MemoryFullError;
    // Names are copied only when the whole text fits. The length is returned either way, so a call
    // with size 0 and null names learns the size to allocate.
    if (!text.empty() && text.size() <= size_t(size)) std::memcpy(names, text.data(), text.size());
    return int32_t(text.size());
  } catch (...) {
    return MallocError;
  }
}
