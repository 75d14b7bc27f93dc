/*
 * Keeps one event list behind a mutex. The fsync and rename replacements append to it and then
 * pass each call on to the next definition in link order. The test functions read it as a copy
 * under the same lock, or clear it.
 */
#include "tests/support/flush_recorder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace {

std::vector<std::string> events;
std::mutex eventsMutex;  // pictures are copied and flushed on threads of their own

void record(std::string event) {
  const std::lock_guard lock(eventsMutex);
  events.push_back(std::move(event));
}

std::string pathof(int fd) {
  char target[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  // readlink writes no terminating zero, so the length it returns bounds the string; a failed
  // lookup gives an empty path.
  const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
  return n > 0 ? std::string(target, std::size_t(n)) : std::string();
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  // The real function is looked up once, and the event is recorded before the call, so it is
  // recorded even when the call fails.
  record("fsync " + pathof(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  record("rename " + std::string(to));
  return real(from, to);
}

namespace fotivo::test {

std::vector<std::string> flushevents() {
  const std::lock_guard lock(eventsMutex);
  return events;
}

void clearflushevents() {
  const std::lock_guard lock(eventsMutex);
  events.clear();
}

long flushposition(const std::string& event, long from) {
  const std::vector<std::string> all = flushevents();
  // Clamping from keeps begin() + from inside the vector, so a start past the end answers the
  // count, as a miss does: for {"fsync a", "rename b"}, "rename b" gives 1 and "x" gives 2.
  from = std::min(from, long(all.size()));
  return long(std::find(all.begin() + from, all.end(), event) - all.begin());
}

}  // namespace fotivo::test
