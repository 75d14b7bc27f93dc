/*
 * Runs one detached thread per watcher that waits in poll on two descriptors: an eventfd that
 * watch, pause and the destructor write to after changing the shared State under its mutex, and an
 * inotify descriptor with one watch per local directory. The thread keeps its own copies of the
 * file list and the paused flag, and rebuilds its directory watches whenever the list changed.
 * Files it cannot get notices for are looked at on each poll timeout. Every batch of looks goes
 * out through State::look, which checks stopped under the mutex.
 */
#include "app/index_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace fotivo {

namespace {

// statfs f_type of the file systems whose files other machines change.
constexpr std::uint32_t networkTypes[] = {
    0x6969,      // nfs
    0x517b,      // smbfs
    0xff534d42,  // cifs
    0xfe534d42,  // smb2
    0x65735546,  // fuse: sshfs, and any other file system served by a program
    0x01021997,  // 9p
    0x5346414f,  // afs
    0x73757245,  // coda
    0x00c36400,  // ceph
    0x564c,      // ncpfs
};

// What a directory's change notices say of the files in it.
constexpr std::uint32_t noticed = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB;

// Both split the path text only: a file named without a directory gets an empty directoryof,
// statfs on that fails, and such files are polled.
std::string directoryof(const std::string& file) { return std::filesystem::path(file).parent_path().string(); }
std::string nameof(const std::string& file) { return std::filesystem::path(file).filename().string(); }

}  // namespace

// Compares only the low 32 bits, as the table holds them, so a magic number stored negative in a
// 32-bit long still matches.
bool isnetworkfilesystem(long type) {
  return std::ranges::find(networkTypes, std::uint32_t(type)) != std::end(networkTypes);
}

struct IndexWatcher::State {
  Looked looked;
  int inotify = -1, wakeup = -1;
  std::mutex mutex;
  std::vector<std::string> files;
  bool paused = false, changed = false, stopped = false;

  ~State() {
    if (inotify >= 0) ::close(inotify);
    if (wakeup >= 0) ::close(wakeup);
  }
  // Adds one to the eventfd counter; several wakes before the thread reads collapse into one read,
  // which is enough because the thread rereads all shared fields each time.
  void wake() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeup, &one, sizeof one);
  }
  // Looks at files and hands the looks over, unless the watcher has gone meanwhile.
  void look(const std::vector<std::string>& which) {
    if (which.empty()) return;
    std::map<std::string, FileLook> looks;
    for (const std::string& file : which) looks.emplace(file, lookat(file));
    // The looks are taken without the mutex, so a slow file system never holds up watch, pause or
    // the destructor; under it, a looked cleared by the destructor is never called.
    const std::lock_guard lock(mutex);
    if (!stopped) looked(std::move(looks));
  }
  void run();
};

// watched, directories, polled and pausedNow belong to this thread alone; the shared fields are
// read only under the mutex after a wake.
void IndexWatcher::State::run() {
  std::vector<std::string> watched;            // the files, as last taken from the caller
  std::map<int, std::string> directories;      // notice watch -> directory
  std::vector<std::string> polled;             // files in directories without notices
  bool pausedNow = false;
  const auto filesin = [&watched](const std::string& directory) {
    std::vector<std::string> in;
    for (const std::string& file : watched)
      if (directoryof(file) == directory) in.push_back(file);
    return in;
  };
  // Example: /a/x and /a/y share one watch on /a, while /net/z on nfs, or in a directory inotify
  // refuses, lands in polled.
  const auto rewatch = [&] {
    for (const auto& [watch, directory] : directories) ::inotify_rm_watch(inotify, watch);
    directories.clear();
    polled.clear();
    std::set<std::string> seen;
    for (const std::string& file : watched) {
      const std::string directory = directoryof(file);
      if (!seen.insert(directory).second) continue;
      struct statfs system {};
      const bool network = ::statfs(directory.c_str(), &system) != 0 || isnetworkfilesystem(long(system.f_type));
      const int watch = network ? -1 : ::inotify_add_watch(inotify, directory.c_str(), noticed);
      if (watch >= 0) {
        directories[watch] = directory;
      } else {
        const std::vector<std::string> in = filesin(directory);
        polled.insert(polled.end(), in.begin(), in.end());
      }
    }
  };

  for (;;) {
    pollfd ready[] = {{wakeup, POLLIN, 0}, {inotify, POLLIN, 0}};
    // Waits without end while paused or when nothing is polled; otherwise wakes every networkPoll
    // (2000 ms), and a count of 0 below means that timeout.
    const int timeout = pausedNow || polled.empty() ? -1 : int(networkPoll.count());
    const int count = ::poll(ready, 2, timeout);
    // EINTR just loops again; any other poll failure ends the thread.
    if (count < 0 && errno != EINTR) return;
    if (count == 0 && !pausedNow) look(polled);

    if (ready[0].revents & POLLIN) {
      std::uint64_t wakes = 0;
      [[maybe_unused]] const auto read = ::read(wakeup, &wakes, sizeof wakes);
      std::vector<std::string> files;
      bool paused = false, changed = false;
      {
        const std::lock_guard lock(mutex);
        if (stopped) return;
        files = this->files;
        paused = this->paused;
        changed = std::exchange(this->changed, false);
      }
      std::vector<std::string> added;
      // Only files absent from the previous list count as added, so a changed list looks at its
      // new files and not the rest.
      if (changed) {
        for (const std::string& file : files)
          if (std::ranges::find(watched, file) == watched.end()) added.push_back(file);
        watched = std::move(files);
        rewatch();
      }
      // On resuming every watched file is looked at, because changes made while paused brought no
      // look.
      const bool resumed = pausedNow && !paused;
      pausedNow = paused;
      if (!pausedNow) look(resumed ? watched : added);
    }

    if (ready[1].revents & POLLIN) {
      // Each event is a header followed by len bytes of name, so at steps by both; the descriptor
      // is non-blocking, and a failed read gives -1 and skips the loop.
      alignas(inotify_event) char buffer[4096];
      const ssize_t length = ::read(inotify, buffer, sizeof buffer);
      std::set<std::string> touched;
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += ssize_t(sizeof(inotify_event) + event->len);
        // Events may still arrive for watches rewatch removed; those find no directory and are
        // skipped.
        const auto directory = directories.find(event->wd);
        if (directory == directories.end()) continue;
        const std::vector<std::string> in = filesin(directory->second);
        // A directory that went away is polled from now on; its files may come back.
        if (event->mask & IN_IGNORED) {
          polled.insert(polled.end(), in.begin(), in.end());
          directories.erase(directory);
          touched.insert(in.begin(), in.end());
          continue;
        }
        // Only events naming a watched file count, so a change to another file in the same
        // directory looks at nothing.
        for (const std::string& file : in)
          if (event->len > 0 && nameof(file) == event->name) touched.insert(file);
      }
      // touched is a set, so several events on one file within one read give one look.
      if (!pausedNow) look({touched.begin(), touched.end()});
    }
  }
}

// The thread holds its own shared_ptr to State, so after the watcher is gone it can finish a
// held-up look and then return on stopped.
IndexWatcher::IndexWatcher(Looked looked) : state_(std::make_shared<State>()) {
  state_->looked = std::move(looked);
  state_->inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  state_->wakeup = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  std::thread([state = state_] { state->run(); }).detach();
}

// A look in progress finds stopped and drops its result; the wake lets a waiting thread see
// stopped and return.
IndexWatcher::~IndexWatcher() {
  {
    const std::lock_guard lock(state_->mutex);
    state_->stopped = true;
    state_->looked = nullptr;
  }
  state_->wake();
}

// An identical list neither sets changed nor wakes the thread.
void IndexWatcher::watch(std::vector<std::string> files) {
  {
    const std::lock_guard lock(state_->mutex);
    if (state_->files == files) return;
    state_->files = std::move(files);
    state_->changed = true;
  }
  state_->wake();
}

void IndexWatcher::pause(bool paused) {
  {
    const std::lock_guard lock(state_->mutex);
    if (state_->paused == paused) return;
    state_->paused = paused;
  }
  state_->wake();
}

}  // namespace fotivo
