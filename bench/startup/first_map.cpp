// Start-up of a program against its floor as the user meets it, at two end points: the first
// map of a window, watched from outside the processes as a window manager sees it (a MapNotify
// on the root window), and the end of the process, which both programs reach at once after
// their first paint. The two are run in turn, each timed from the start of its process.
// Usage: startup_first_map RUNS TIMEOUT_SECONDS NAME COMMAND FLOOR_NAME FLOOR_COMMAND
//   COMMAND and FLOOR_COMMAND are split at spaces; each is run with no shell, on $DISPLAY.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/timing.h"

namespace {

using namespace fotivo::bench;
using Clock = std::chrono::steady_clock;

struct Run {
  double map = -1, end = 0, cpu = 0;  // milliseconds from the start of the process
};

double since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes the events that have arrived; notes the first map of a window that is not a pop-up.
void takeEvents(xcb_connection_t* x, Clock::time_point start, Run& run) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && run.map < 0 &&
        !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect)
      run.map = since(start);
    std::free(event);
  }
}

// Runs a command as a whole process and watches the screen while it runs. False, with a
// message, when it fails, maps no window, or outlives the time-out (it is then killed).
bool runWatched(xcb_connection_t* x, const std::vector<std::string>& command, int timeoutSeconds, Run& run) {
  const Clock::time_point start = Clock::now();
  const pid_t child = startProcess(command);
  if (child < 0) return false;
  const int ended = int(syscall(SYS_pidfd_open, child, 0));
  pollfd watched[2] = {{xcb_get_file_descriptor(x), POLLIN, 0}, {ended, POLLIN, 0}};
  int status = 0;
  rusage usage{};
  for (;;) {
    // The screen first: a map and the end that follows it may arrive in one wake-up.
    takeEvents(x, start, run);
    if (wait4(child, &status, WNOHANG, &usage) == child) break;
    const double left = timeoutSeconds * 1e3 - since(start);
    if (left <= 0) {
      kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      std::fprintf(stderr, "%s: still running after %d s, stopped\n", command[0].c_str(), timeoutSeconds);
      close(ended);
      return false;
    }
    poll(watched, ended < 0 ? 1 : 2, ended < 0 ? 1 : int(left) + 1);
  }
  run.end = since(start);
  run.cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  close(ended);
  if (!endedWell(command[0], status)) return false;
  if (run.map < 0) {
    std::fprintf(stderr, "%s: ended without mapping a window\n", command[0].c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s RUNS TIMEOUT_SECONDS NAME COMMAND FLOOR_NAME FLOOR_COMMAND\n", argv[0]);
    return 2;
  }
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(xcb_connect(nullptr, nullptr),
                                                                        xcb_disconnect);
  if (xcb_connection_has_error(x.get())) {
    std::fprintf(stderr, "%s: cannot connect to the display\n", argv[0]);
    return 1;
  }
  // Every window made on the root window, and so every top-level window's map, is told.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  if (xcb_request_check(x.get(), xcb_change_window_attributes_checked(x.get(), root, XCB_CW_EVENT_MASK, &mask))) {
    std::fprintf(stderr, "%s: cannot watch the root window\n", argv[0]);
    return 1;
  }

  const int runs = std::atoi(argv[1]), timeout = std::atoi(argv[2]);
  const std::vector<std::string> commands[2] = {words(argv[4]), words(argv[6])};
  const std::string names[2] = {argv[3], argv[5]};
  Comparison mapped(names[0], names[1]), painted(names[0], names[1]);
  // One warm-up of each, then the runs in turn.
  for (int r = -1; r < runs; ++r) {
    for (int c = 0; c < 2; ++c) {
      Run run;
      if (!runWatched(x.get(), commands[c], timeout, run)) return 1;
      if (r < 0) continue;
      mapped.add(c, {run.map, 0});
      painted.add(c, {run.end, run.cpu});
    }
  }
  std::printf("to the first map of the window, as a window manager sees it:\n");
  mapped.print(false);
  std::printf("to the first paint (the end of the process):\n");
  painted.print(true);
  return 0;
}
