// Our XMP field mapping on any packet: it ends, refuses without crashing, and what it writes
// over a packet it read (it may refuse to) reads back with the stars, label and pick flag it
// was given.
#include <string_view>

#include "catalog/xmp_fields.h"
#include "fuzz/fuzz_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fotivo;
  const std::string_view packet(reinterpret_cast<const char*>(data), size);
  const XmpRead read = readxmp(packet);
  if (!read.ok) return 0;
  Marks changed = read.marks;
  changed.rating = (changed.rating + 1) % 6;
  changed.label = changed.label == Label::blue ? Label::none : Label::blue;
  changed.pick = changed.pick == Pick::pick ? Pick::none : Pick::pick;
  addtag(changed.tags, {"Fuzz", "Tag"});
  const std::optional<std::string> written = writexmp(packet, read.marks, changed);
  if (!written) return 0;
  const XmpRead again = readxmp(*written);
  fuzz::require(again.ok && again.marks.rating == changed.rating && again.marks.label == changed.label &&
                again.marks.pick == changed.pick);
  return 0;
}
