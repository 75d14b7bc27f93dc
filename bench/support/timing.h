// Timing a program's work against its floor, in turn: whole processes or steps inside this
// process, each as wall time and CPU time (user + system, of every thread), and the medians and
// ratio printed in one form for every benchmark.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace fotivo::bench {

// Wall time of one step in this process.
template <typename Step>
double milliseconds(Step step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

struct Times {
  double wall = 0, cpu = 0;  // milliseconds
};

// The words of a command, split at spaces.
std::vector<std::string> words(const std::string& command);

// Starts a command as a process of its own, with no shell: its process id, or -1.
int startProcess(const std::vector<std::string>& command);
// Whether a process that has ended ended well; tells why not.
bool endedWell(const std::string& program, int status);

// Runs a command as a whole process, with no shell. False, with a message, when it fails or
// outlives the time-out (it is then killed).
bool runProcess(const std::vector<std::string>& command, int timeoutSeconds, Times& times);

// Runs a step inside this process.
Times runStep(const std::function<void()>& step);

// Collects the times of two things run in turn and prints their medians and ratio.
class Comparison {
 public:
  Comparison(std::string name, std::string floorName);
  void add(int which, const Times& times);  // 0 the program's work, 1 its floor
  // With cpu false, for end points that only a wall clock sees.
  void print(bool cpu = true) const;

 private:
  std::string names_[2];
  std::vector<double> wall_[2], cpu_[2];
};

// A step inside this process against a floor run as a whole process: one warm-up of each, then
// runs of the two in turn, each after reset, the medians and ratio printed. False when the step
// fails (it says why) or the floor process does.
bool stepAgainstProcess(Comparison& comparison, int runs, const std::function<void()>& reset,
                        const std::function<bool()>& step, const std::vector<std::string>& floor, int timeoutSeconds);

}  // namespace fotivo::bench
