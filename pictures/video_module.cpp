// The table of the clip readers that libfotivo_video.so exports.
#include "pictures/codecs.h"
#include "pictures/video_input.h"

namespace {

const pictures::VideoCodecs table = [] {
  // A damaged clip is told through the readers' problems, not on the program's error output.
  av_log_set_level(AV_LOG_QUIET);
  return pictures::VideoCodecs{pictures::video_facts, pictures::video_frame};
}();

}  // namespace

extern "C" __attribute__((visibility("default"))) const pictures::VideoCodecs* fotivo_video_codecs() { return &table; }
