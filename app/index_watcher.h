// One long-lived thread that looks at a set of files when they may have changed: at once when
// the kernel tells of a change in their directory, every few seconds for a directory on a
// network file system (where no notice arrives for changes made by other machines), and not at
// all while paused. A file system that stops answering holds up this thread, never its caller's.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "library/file_look.h"

namespace fotivo {

// Network file systems, by statfs f_type: their changes come without notice, so they are polled.
bool isnetworkfilesystem(long type);

class IndexWatcher {
 public:
  // Called on the watcher's thread with the files it has just looked at; never after the
  // watcher is destroyed.
  using Looked = std::function<void(std::map<std::string, FileLook>)>;
  static constexpr std::chrono::milliseconds networkPoll{2000};

  explicit IndexWatcher(Looked looked);
  // Returns at once: a thread held up by a file system ends when that answers.
  ~IndexWatcher();
  IndexWatcher(const IndexWatcher&) = delete;
  IndexWatcher& operator=(const IndexWatcher&) = delete;

  // The files to watch from now on; those new to the set are looked at at once.
  void watch(std::vector<std::string> files);
  // While paused nothing is looked at; on resuming every file is looked at once.
  void pause(bool paused);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace fotivo
