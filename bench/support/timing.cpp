/*
 * Times whole processes and steps inside this process as wall and CPU milliseconds. startProcess
 * forks and execs the command; runProcess polls the child with wait4 until it ends or its deadline
 * passes, then takes the child's rusage. runStep reads this process's own rusage before and after
 * a call. Comparison keeps a wall list and a CPU list for each side, 0 for the program and 1 for
 * its floor, and prints their medians. stepAgainstProcess runs both sides in turn, with an
 * unrecorded warm-up first.
 */
#include "bench/support/timing.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

namespace fotivo::bench {
namespace {

// For example, 2 s and 500 µs gives 2000.5 ms.
double ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::vector<std::string> words(const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> result;
  // Extraction with >> skips any run of whitespace, so doubled spaces give no empty words, and an
  // empty command gives an empty list.
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

int startProcess(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  // Only the child runs this branch. If execvp returns, the program could not be started, and exit
  // code 127 makes endedWell report a failure. _exit skips the exit handlers and stdio buffers
  // copied from the parent.
  if (child == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

bool endedWell(const std::string& program, int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  std::fprintf(stderr, "%s: failed (status %d)\n", program.c_str(), status);
  return false;
}

bool runProcess(const std::vector<std::string>& command, int timeoutSeconds, Times& times) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = startProcess(command);
  // fork failed, and no child exists to wait for.
  if (child < 0) return false;
  const auto deadline = start + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  rusage usage{};
  for (;;) {
    // With WNOHANG, wait4 returns 0 while the child still runs. Once it returns the child's pid,
    // usage holds the child's user and system time.
    const pid_t ended = wait4(child, &status, WNOHANG, &usage);
    if (ended == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // The killed child is reaped, so it does not stay behind as a zombie.
      wait4(child, &status, 0, &usage);
      std::fprintf(stderr, "%s: still running after %d s, stopped\n", command[0].c_str(), timeoutSeconds);
      return false;
    }
    // Polling every 100 µs puts the measured end within about a tenth of a millisecond of the real
    // one, plus scheduling delay.
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  times.wall = millisecondsSince(start);
  times.cpu = ms(usage.ru_utime) + ms(usage.ru_stime);
  return endedWell(command[0], status);
}

Times runStep(const std::function<void()>& step) {
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  step();
  Times times;
  times.wall = millisecondsSince(start);
  getrusage(RUSAGE_SELF, &after);
  // RUSAGE_SELF covers every thread of this process, so threads that the step starts count in its
  // CPU time.
  times.cpu = ms(after.ru_utime) - ms(before.ru_utime) + ms(after.ru_stime) - ms(before.ru_stime);
  return times;
}

Comparison::Comparison(std::string name, std::string floorName) : names_{std::move(name), std::move(floorName)} {}

void Comparison::add(int which, const Times& times) {
  wall_[which].push_back(times.wall);
  cpu_[which].push_back(times.cpu);
}

void Comparison::print(bool cpu) const {
  for (int c = 0; c < 2; ++c) {
    std::printf("%-28s median %8.2f ms wall", names_[c].c_str(), median(wall_[c]));
    if (cpu) std::printf(", %8.2f ms CPU", median(cpu_[c]));
    std::printf(" (%zu interleaved runs)\n", wall_[c].size());
  }
  std::printf("ratio %s / %s: %.2fx wall", names_[0].c_str(), names_[1].c_str(), median(wall_[0]) / median(wall_[1]));
  if (cpu) std::printf(", %.2fx CPU", median(cpu_[0]) / median(cpu_[1]));
  std::printf("\n");
}

bool stepAgainstProcess(Comparison& comparison, int runs, const std::function<void()>& reset,
                        const std::function<bool()>& step, const std::vector<std::string>& floor, int timeoutSeconds) {
  for (int r = -1; r < runs; ++r) {
    reset();
    bool done = true;
    // done is captured by reference, so a step that fails is seen after runStep returns.
    const Times work = runStep([&] { done = step(); });
    if (!done) return false;
    Times bare;
    if (!runProcess(floor, timeoutSeconds, bare)) return false;
    // r is -1 on the warm-up pass: both sides run, but nothing is recorded.
    if (r < 0) continue;
    comparison.add(0, work);
    comparison.add(1, bare);
  }
  comparison.print();
  return true;
}

}  // namespace fotivo::bench
