// A full medium, simulated by a limit on the size of the files this process writes; it holds
// for root too. The limit and the signal's handling come back when the object goes, also when
// a failed assertion ends the test early.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace fotivo::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldhandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldhandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*oldhandler_)(int) = nullptr;
};

}  // namespace fotivo::test
