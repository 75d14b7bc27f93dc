// A video file (or the part of it that holds the clip) opened by libavformat, read through
// our own reader so that a range of a file reads as a whole file, with a deadline after
// which every read gives up, and with bounds on what probing may take.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

#include "pictures/video.h"

namespace pictures {

class VideoInput {
 public:
  VideoInput(const std::string& path, VideoRange range, std::chrono::milliseconds allowed);
  ~VideoInput();
  VideoInput(const VideoInput&) = delete;
  VideoInput& operator=(const VideoInput&) = delete;

  // Null when the file could not be opened or read as a video; problem() says why.
  AVFormatContext* format() const { return format_; }
  const std::string& problem() const { return problem_; }
  VideoKind kind() const { return kind_; }
  // The best video stream's index; -1 when there is none.
  int stream() const { return stream_; }

  bool past_deadline() const { return std::chrono::steady_clock::now() > deadline_; }
  // The clip's length in milliseconds, from the container or else its picture track; 0 when
  // neither tells.
  std::uint64_t duration_ms() const;

 private:
  static int read(void* opaque, std::uint8_t* buffer, int size);
  static std::int64_t seek(void* opaque, std::int64_t offset, int whence);
  static int interrupted(void* opaque);

  int fd_ = -1;
  std::uint64_t start_ = 0, length_ = 0, position_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  VideoKind kind_ = VideoKind::none;
  int stream_ = -1;
  std::string problem_;
};

// An error code of FFmpeg's libraries as text.
std::string av_text(int code);

// The facts and the frame, as video.h describes them; the module's table holds them.
VideoFacts video_facts(const std::string& path, VideoRange range);
Decoded video_frame(const std::string& path, std::uint32_t least_width, std::uint32_t least_height, VideoRange range,
                    VideoFacts* facts);
// The facts of an opened clip.
VideoFacts opened_facts(const VideoInput& input, const std::string& path, VideoRange range);

}  // namespace pictures
