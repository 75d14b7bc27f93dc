// Runs a program and its floor in turn, each run timed as a whole process, and prints the
// median wall time and CPU time of each and the program's ratio to its floor. A run that
// fails, or outlives the time-out, fails the benchmark.
// Usage: interleaved RUNS TIMEOUT_SECONDS NAME COMMAND FLOOR_NAME FLOOR_COMMAND
//   COMMAND and FLOOR_COMMAND are split at spaces; each is run with no shell.
#include <cstdio>
#include <cstdlib>

#include "bench/support/timing.h"

int main(int argc, char** argv) {
  using namespace fotivo::bench;
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s RUNS TIMEOUT_SECONDS NAME COMMAND FLOOR_NAME FLOOR_COMMAND\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]), timeout = std::atoi(argv[2]);
  const std::vector<std::string> commands[2] = {words(argv[4]), words(argv[6])};
  Comparison comparison(argv[3], argv[5]);
  // One warm-up of each, then the runs in turn.
  for (int r = -1; r < runs; ++r) {
    for (int c = 0; c < 2; ++c) {
      Times times;
      if (!runProcess(commands[c], timeout, times)) return 1;
      if (r >= 0) comparison.add(c, times);
    }
  }
  comparison.print();
  return 0;
}
