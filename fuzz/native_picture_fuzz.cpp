// The card's native picture files on any bytes: a header is taken only when the picture it
// describes lies whole in the data, and turning it into a bitmap stays inside both buffers.
#include <vector>

#include "fuzz/fuzz_dir.h"
#include "sdk/native_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto header = tqsdk::read_native_header(data, size);
  if (!header) return 0;
  fotivo::fuzz::require(tqsdk::native_size(header->width, header->height) <= size);
  std::vector<std::uint8_t> bitmap(tqsdk::bitmap_size(header->width, header->height));
  tqsdk::native_to_bitmap(data + tqsdk::native_header_size, header->width, header->height, bitmap.data());
  return 0;
}
