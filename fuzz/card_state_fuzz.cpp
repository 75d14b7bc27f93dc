// The card's settings file (CAMERA.TQS) on any file: the reader ends, its values keep their
// types, and what is saved reads back the same.
#include "fuzz/fuzz_dir.h"
#include "sdk/card_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tqsdk::CardState;
  static fotivo::fuzz::FuzzDir dir;
  dir.put(tqsdk::card_state_name, data, size);
  const CardState state = CardState::load(dir.path());
  const auto values = [](const CardState& s) {
    std::vector<std::int64_t> out;
    for (const char* key : {"preview.frames", "preview.seed", "albums.active", "albums.available"})
      out.push_back(s.number(key, -7));
    for (std::uint8_t byte : s.bytes("config.values", 16)) out.push_back(byte);
    return out;
  };
  const auto before = values(state);
  fotivo::fuzz::require(state.bytes("config.values", 16).size() == 16);
  if (state.save(dir.path())) fotivo::fuzz::require(values(CardState::load(dir.path())) == before);
  return 0;
}
