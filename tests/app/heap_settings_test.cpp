// The program's heap settings: the blocks made after them lie in memory asked for in huge pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <malloc.h>
#include <unistd.h>

#include "app/heap_settings.h"

namespace fotivo::test {
namespace {

// The line of the mapping that holds address that starts with field, from /proc/self/smaps.
std::string mappingline(std::uintptr_t address, std::string_view field) {
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-') inside = from <= address && address < to;
    else if (inside && line.starts_with(field)) return line;
  }
  return {};
}

TEST(HeapSettingsTest, BlocksMadeAfterwardsLieInHugePages) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the checking build's allocator keeps its own heap";
#endif
  std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(enabled, modes);
  if (modes.empty() || modes.find("[never]") != std::string::npos) GTEST_SKIP() << "no huge pages here";

  // The heap's free top begins after the last memory in use.
  const std::uintptr_t used = reinterpret_cast<std::uintptr_t>(::sbrk(0)) - mallinfo2().keepcost + 16;
  keepfreedmemory();
  // Blocks of sizes that nothing freed before can serve: they come from the heap's top, in a
  // huge page of their own: one that holds memory used before would be made of small pages.
  for (const std::size_t size : {std::size_t(256) << 10, std::size_t(1) << 20}) {
    const std::unique_ptr<char[]> block(new char[size]);
    block[size / 2] = 1;
    const auto address = reinterpret_cast<std::uintptr_t>(block.get());
    const std::string flags = mappingline(address, "VmFlags:");
    EXPECT_NE(flags.find(" hg"), std::string::npos) << size << " bytes: " << flags;
    EXPECT_GE(address & ~((std::uintptr_t(2) << 20) - 1), used) << size << " bytes";
    EXPECT_EQ(mappingline(address, "AnonHugePages:").find(" 0 kB"), std::string::npos) << size << " bytes";
  }
}

}  // namespace
}  // namespace fotivo::test
