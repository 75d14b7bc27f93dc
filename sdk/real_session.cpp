/*
 * Keeps each open real camera in a process-wide map under a nonzero number, so a session area can
 * hold that number instead of a pointer. One mutex guards both the map and the counter.
 */
#include "sdk/real_session.h"

#include <map>
#include <mutex>

namespace tqsdk {
namespace {

std::mutex guard;
std::map<uint32_t, std::unique_ptr<RealCamera>> open_cameras;
uint32_t last_id = 0;

}  // namespace

uint32_t keep_real(std::unique_ptr<RealCamera> camera) {
  const std::lock_guard lock(guard);
  // Skips 0 after the counter wraps, and skips any number still in use.
  do ++last_id;
  while (last_id == 0 || open_cameras.count(last_id) != 0);
  open_cameras[last_id] = std::move(camera);
  return last_id;
}

RealCamera* find_real(uint32_t id) {
  const std::lock_guard lock(guard);
  const auto it = open_cameras.find(id);
  return it == open_cameras.end() ? nullptr : it->second.get();
}

void drop_real(uint32_t id) {
  std::unique_ptr<RealCamera> closing;
  {
    const std::lock_guard lock(guard);
    const auto it = open_cameras.find(id);
    if (it == open_cameras.end()) return;
    // The camera leaves the map under the lock but is destroyed after the lock is released, so
    // closing it never holds the mutex.
    closing = std::move(it->second);
    open_cameras.erase(it);
  }
}

}  // namespace tqsdk
