// The lock that every change of an index file holds while it reads, changes and rewrites the
// file. It is an open-file-description byte-range lock (fcntl F_OFD_SETLK) on a lock file
// beside the index, ".NAME.lock": byte-range locks are what network file systems carry to the
// server (NFS, SMB), the kernel drops them when their owner dies, and unlike process-wide
// fcntl locks they also keep two windows of one process apart. The index itself cannot carry
// the lock, since every write renames a new file over it.
#pragma once

#include <chrono>
#include <string>

#include "library/problems.h"

namespace fotivo {

// The lock file of an index file: its directory, "/.", its name and ".lock".
std::string lockpath(const std::string& indexpath);

// How long a change waits for a lock that another program holds before it reports the
// library busy (5 seconds unless set).
void setlockwait(std::chrono::milliseconds wait);

class IndexLock {
 public:
  enum class Mode { shared, exclusive };
  // Waits at most the lock wait for the lock; problems() tells why it is not held.
  IndexLock(const std::string& indexpath, Mode mode);
  ~IndexLock();
  IndexLock(const IndexLock&) = delete;
  IndexLock& operator=(const IndexLock&) = delete;

  bool held() const { return fd_ >= 0; }
  const Problems& problems() const { return problems_; }

 private:
  int fd_ = -1;
  Problems problems_;
};

}  // namespace fotivo
