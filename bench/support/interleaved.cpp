// Runs a program and its floor in turn, each run timed as a whole process, and prints the
// median wall time and CPU time of each and the program's ratio to its floor. A run that
// fails, or outlives the time-out, fails the benchmark.
// Usage: interleaved RUNS TIMEOUT_SECONDS NAME COMMAND FLOOR_NAME FLOOR_COMMAND
//   COMMAND and FLOOR_COMMAND are split at spaces; each is run with no shell.
// A PREPARE command given through BENCH_PREPARE runs through the shell before every run.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Times {
  double wall, cpu;  // milliseconds
};

std::vector<std::string> words(const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

double ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

bool run(const std::vector<std::string>& command, int timeoutSeconds, Times& times) {
  if (const char* prepare = std::getenv("BENCH_PREPARE"); prepare && std::system(prepare) != 0) return false;
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (child < 0) return false;
  const auto deadline = start + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t ended = wait4(child, &status, WNOHANG, &usage);
    if (ended == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      std::fprintf(stderr, "%s: still running after %d s, stopped\n", argv[0], timeoutSeconds);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  times.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  times.cpu = ms(usage.ru_utime) + ms(usage.ru_stime);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: failed (status %d)\n", argv[0], status);
    return false;
  }
  return true;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s RUNS TIMEOUT_SECONDS NAME COMMAND FLOOR_NAME FLOOR_COMMAND\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]), timeout = std::atoi(argv[2]);
  const std::vector<std::string> commands[2] = {words(argv[4]), words(argv[6])};
  const char* names[2] = {argv[3], argv[5]};
  std::vector<double> wall[2], cpu[2];
  // One warm-up of each, then the runs in turn.
  for (int r = -1; r < runs; ++r) {
    for (int c = 0; c < 2; ++c) {
      Times times{};
      if (!run(commands[c], timeout, times)) return 1;
      if (r < 0) continue;
      wall[c].push_back(times.wall);
      cpu[c].push_back(times.cpu);
    }
  }
  for (int c = 0; c < 2; ++c)
    std::printf("%-28s median %8.2f ms wall, %8.2f ms CPU (%d interleaved runs)\n", names[c], median(wall[c]),
                median(cpu[c]), runs);
  std::printf("ratio %s / %s: %.2fx wall, %.2fx CPU\n", names[0], names[1], median(wall[0]) / median(wall[1]),
              median(cpu[0]) / median(cpu[1]));
  return 0;
}
