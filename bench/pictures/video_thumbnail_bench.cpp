// A clip's thumbnail as the import makes it (its frame from about one second in, decoded,
// scaled to the thumbnail's box and marked with the play mark and the duration), in this
// process, against `ffmpeg -ss 1 -i CLIP -frames:v 1 OUT.jpg` as a process (goal: at most
// 1.0x).
// Usage: video_thumbnail_bench RUNS CLIP OUT-DIRECTORY
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/video_thumbnail.h"
#include "bench/support/timing.h"

int main(int argc, char** argv) {
  using namespace fotivo::bench;
  if (argc != 4) {
    std::fprintf(stderr, "usage: video_thumbnail_bench RUNS CLIP OUT-DIRECTORY\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const int runs = std::atoi(argv[1]);
  const std::string clip = argv[2], out = std::string(argv[3]) + "/frame.jpg";

  Comparison comparison("video thumbnail", "ffmpeg -ss 1 -frames:v 1");
  const bool done = stepAgainstProcess(
      comparison, runs, [] {},
      [&] {
        std::string failure;
        const QImage thumbnail = fotivo::videothumbnail(clip, QSize(320, 240), failure);
        if (!failure.empty()) std::fprintf(stderr, "the thumbnail failed: %s\n", failure.c_str());
        return failure.empty() && !thumbnail.isNull();
      },
      {"ffmpeg", "-v", "error", "-y", "-ss", "1", "-i", clip, "-frames:v", "1", out}, 120);
  return done ? 0 : 1;
}
