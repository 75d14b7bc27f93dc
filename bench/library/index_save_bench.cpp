// A command's save of a 513-entry library index: under the lock, the file read again, one
// change applied and the whole file written, against the plain save of the list held in
// memory, and against the floor that neither can beat, the atomic write of the same bytes.
// Interleaved runs; medians and the ratio.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/timing.h"
#include "library/atomic_file.h"
#include "library/index_update.h"
#include "library/model.h"

using fotivo::bench::median;
using fotivo::bench::milliseconds;

int main() {
  using namespace fotivo;
  std::string pattern = (std::filesystem::temp_directory_path() / "fotivo-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::string dir = pattern, file = dir + libidxname;

  auto model = std::make_unique<Model>();
  model->liblist[0] = {true, "Main", " Main library", dir};
  for (int p = 1; p < libcapacity; ++p)
    model->liblist[p] = {false, "ALBUM" + std::to_string(p), "Pictures of album number " + std::to_string(p),
                         dir + "/ALBUM" + std::to_string(p)};
  model->liblast = libcapacity - 1;
  if (!savelib(*model, file, 0).empty()) return 1;
  const std::string bytes = [&] {
    FILE* in = std::fopen(file.c_str(), "rb");
    std::string data(1 << 20, '\0');
    data.resize(std::fread(data.data(), 1, data.size(), in));
    std::fclose(in);
    return data;
  }();

  std::vector<double> floor, plain, locked;
  int edit = 0;
  for (int run = 0; run < 41; ++run) {
    floor.push_back(milliseconds([&] { writefileatomic(file, bytes); }));
    plain.push_back(milliseconds([&] {
      model->liblist[1].comment = "edit " + std::to_string(++edit);
      savelib(*model, file, 0);
    }));
    locked.push_back(milliseconds([&] {
      const std::string comment = "edit " + std::to_string(++edit);
      updatelibrary(file, [&](std::vector<libentry>& entries) {
        entries[1].comment = comment;
        return Problems{};
      });
    }));
  }
  std::printf("library index of %d entries, %zu bytes, %zu interleaved runs, medians:\n", libcapacity, bytes.size(),
              plain.size());
  std::printf("  floor, atomic write of the same bytes:      %.3f ms\n", median(floor));
  std::printf("  today's save of the list in memory:         %.3f ms\n", median(plain));
  std::printf("  save with lock, re-read and one change:     %.3f ms\n", median(locked));
  std::printf("  ratio locked / today: %.2f (goal: at most 1.5)\n", median(locked) / median(plain));
  std::filesystem::remove_all(dir);
  return 0;
}
