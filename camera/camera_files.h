// The names of an open real camera's files, and its files read in pieces and deleted, through
// the camera library's own calls beside the SDK's functions (the bridge carries no names, and
// its sizes end at 2 GB).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/batch_source.h"

#include "tqbridge.h"

namespace fotivo {

enum class CameraFiles { pictures, others };

// The names, or nothing where the camera library in use gives none (the simulated card, a
// library without the call).
std::optional<std::vector<std::string>> camerafilenames(const TQILCameraRec& session, CameraFiles which);

// The camera library's calls on one file of the list `which` at a place in it, each answering
// 0 (a read the bytes it read) or the camera's code; every call answers the code for "not
// supported" where the library has no such call.
class CameraFile {
 public:
  CameraFile(const TQILCameraRec& session, CameraFiles which, int index);
  int32_t info(uint64_t& size, int64_t& mtime) const;
  int32_t read(uint64_t offset, char* into, int32_t size) const;
  int32_t remove() const;

 private:
  const TQILCameraRec& session_;
  int32_t which_, index_;
};

// A camera's file read in pieces from the start, straight from the camera.
class CameraPieces : public Pieces {
 public:
  explicit CameraPieces(CameraFile file) : file_(file) {}
  std::int64_t read(std::span<char> room, std::string& why) override;

 private:
  CameraFile file_;
  uint64_t offset_ = 0;
};

}  // namespace fotivo
