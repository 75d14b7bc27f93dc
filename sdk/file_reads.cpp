// A real camera's files read in pieces and deleted, beside the SDK's functions.
#include <limits>

#include "tqsdk_files.h"

#include "sdk/codes.h"
#include "sdk/real_camera.h"
#include "sdk/session.h"

using namespace tqsdk;

namespace {

// The open real camera of area and the file at index of which's list; an SDK code when there
// is none.
int16_t camera_file(const uint8_t* area, int32_t which, int32_t index, RealCamera*& real) {
  // Only the index's sign is checked here; the bound against the chosen list follows once the
  // camera is known.
  if (area == nullptr || (which != TQFilesPictures && which != TQFilesOthers) || index < 0) return BadArgError;
  if (!session_open(area)) return NotOpenError;
  real = real_camera_of(area);
  if (real == nullptr) return CameraFunctionNotSupported;
  const auto& list = which == TQFilesPictures ? real->pictures() : real->others();
  return size_t(index) < list.size() ? int16_t(NoErr) : int16_t(BadArgError);
}

// No bounds check happens here. Callers use this only after camera_file has answered NoErr for the
// same area, which and index.
const RemoteFile& listed(const RealCamera& real, int32_t which, int32_t index) {
  return (which == TQFilesPictures ? real.pictures() : real.others())[size_t(index)];
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t TQFileInfo(const uint8_t* area, int32_t which,
                                                                     int32_t index, uint64_t* size, int64_t* mtime) {
  RealCamera* real = nullptr;
  // The output pointers are checked before the session, so a null one answers BadArgError even for
  // a closed session.
  if (size == nullptr || mtime == nullptr) return BadArgError;
  if (const int16_t code = camera_file(area, which, index, real); code != NoErr) return code;
  RemoteInfo info;
  if (const int16_t code = real->info(listed(*real, which, index), info); code != NoErr) return code;
  *size = info.size;
  *mtime = info.mtime;
  return NoErr;
}

extern "C" __attribute__((visibility("default"))) int32_t TQFileRead(const uint8_t* area, int32_t which,
                                                                     int32_t index, uint64_t offset, uint8_t* into,
                                                                     int32_t size) {
  RealCamera* real = nullptr;
  // Offsets above the largest int64_t value are refused before the camera is touched; size 0 with
  // null `into` passes.
  if (size < 0 || (into == nullptr && size > 0) || offset > uint64_t(std::numeric_limits<int64_t>::max()))
    return BadArgError;
  if (const int16_t code = camera_file(area, which, index, real); code != NoErr) return code;
  try {
    size_t got = 0;
    // `got` may be less than `size` at the file's end; that count is the return value.
    if (const int16_t code = real->read_at(listed(*real, which, index), offset, into, size_t(size), got); code != NoErr)
      return code;
    return int32_t(got);
  } catch (...) {
    return MallocError;
  }
}

extern "C" __attribute__((visibility("default"))) int32_t TQFileDelete(const uint8_t* area, int32_t which,
                                                                       int32_t index) {
  RealCamera* real = nullptr;
  if (const int16_t code = camera_file(area, which, index, real); code != NoErr) return code;
  // The index picks from the list named by `which`; pictures and other files are removed through
  // separate calls.
  return which == TQFilesPictures ? real->remove(size_t(index)) : real->remove_other(size_t(index));
}
