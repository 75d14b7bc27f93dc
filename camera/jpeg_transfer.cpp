#include "camera/jpeg_transfer.h"

namespace fotivo {

namespace {

constexpr int32_t jpegBufferSize = 1000000;

}  // namespace

int16_t JpegTransfer::run(GetPictureAsJpeg call, TQILCameraRec& session, int32_t selector1, int16_t selector2,
                          TQILPictInfoRec& info, int32_t quality) {
  const int32_t working = info.workingsize;
  int16_t code = memoryFull;
  int32_t capacity = jpegBufferSize;
  size_ = 0;
  if (working < 0 || working > largestTransfer) return code;
  // The buffers stay from one picture to the next and only grow: clearing megabytes of fresh
  // memory for every picture took longer than writing its file.
  const auto room = [](std::vector<char>& buffer, int32_t size) {
    if (buffer.size() <= std::size_t(size)) buffer.resize(std::size_t(size) + 1);
    return buffer.data();
  };
  char* source = room(source_, working);
  int32_t written = 0;
  for (bool retry = true; retry;) {
    char* jpeg = room(jpeg_, capacity);
    code = call(&session, selector1, selector2, &info, quality, &written, working, source, capacity, jpeg);
    retry = code == memoryFull && written > capacity && written <= largestTransfer;
    if (retry) capacity = written;
  }
  if (code == 0 && (written < 0 || written > capacity)) code = memoryFull;
  if (code == 0) size_ = written;
  return code;
}

void JpegTransfer::release() {
  source_ = std::vector<char>();
  jpeg_ = std::vector<char>();
  size_ = 0;
}

}  // namespace fotivo
