// Picture files of every format on any bytes: facts (of the whole file and of its head) and
// decoding (an upright JPEG's straight into dots too) never read outside the data, a picture
// holds exactly its points, and a failure always says why.
#include "fuzz/fuzz_dir.h"
#include "pictures/pictures.h"
#include "pictures/upright_jpeg.h"

namespace {

void check(const pictures::Decoded& decoded) {
  const pictures::Picture& picture = decoded.picture;
  fotivo::fuzz::require(picture.rgb.size() == std::size_t(picture.width) * picture.height * 3);
  fotivo::fuzz::require(decoded.complete == decoded.problem.empty());
  fotivo::fuzz::require(!picture.rgb.empty() || !decoded.problem.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pictures::Facts facts = pictures::read_facts(data, size);
  fotivo::fuzz::require(facts.problem.empty() == (facts.width > 0 && facts.height > 0));
  // The facts from the file's first half, as a card's pictures are looked at.
  const pictures::Facts head = pictures::read_facts(data, size / 2, size);
  fotivo::fuzz::require(head.problem.empty() == (head.width > 0 && head.height > 0));
  // A thumbnail's decoding (the cheapest source), and the whole picture where it is small
  // enough for the fuzzer's pace.
  check(pictures::decode(data, size, 96, 64));
  if (facts.problem.empty() && std::uint64_t(facts.width) * facts.height <= 4'000'000) check(pictures::decode(data, size));
  // A JPEG that shows as it is stored, decoded straight into dots: never larger than the file
  // says, never past its end.
  if (const std::optional<pictures::Size> upright = pictures::upright_jpeg_size(data, size)) {
    const std::optional<pictures::Dots> dots = pictures::decode_upright_jpeg(data, size, {96, 64});
    fotivo::fuzz::require(!dots || (dots->size.width <= upright->width && dots->size.height <= upright->height));
  }
  return 0;
}
