/*
 * Opens a video, or a byte range of a file that holds a clip, for libavformat through its own
 * reader. The constructor checks the range, sniffs the first bytes for a known kind, and wires
 * read, seek and interrupted to an AVIOContext whose opaque pointer is this object; it then opens
 * the container and probes it where needed. The callbacks share start_, length_ and position_, so
 * the demuxer sees offsets relative to the clip, and each of them checks the deadline fixed at
 * construction. A failure leaves a sentence in problem_ and ends the constructor at that step.
 */
#include "pictures/video_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pictures {
namespace {

// 65536 bytes for the reader's buffer, which the destructor frees through io_->buffer.
constexpr int buffer_size = 1 << 16;
// Probing reads at most this much and this long of a stream to learn its codecs: enough for
// a transport stream's first key frame, little enough for any file.
constexpr std::int64_t probe_bytes = 8 << 20;
// AV_TIME_BASE units are microseconds, so this is five seconds.
constexpr std::int64_t probe_microseconds = 5 * AV_TIME_BASE;

}  // namespace

std::string av_text(int code) {
  // The buffer starts zeroed, so the text is terminated even if av_strerror writes nothing.
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

VideoInput::VideoInput(const std::string& path, VideoRange range, std::chrono::milliseconds allowed)
    : deadline_(std::chrono::steady_clock::now() + allowed) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd_ < 0 || ::fstat(fd_, &status) != 0) {
    problem_ = std::string("the file could not be read (") + std::strerror(errno) + ")";
    return;
  }
  const std::uint64_t file_size = std::uint64_t(status.st_size);
  // The length is compared with the room left instead of adding it to the offset, so a huge length
  // cannot overflow: for a 1000-byte file, offset 900 and length 200, 200 > 100 rejects the clip.
  if (range.offset > file_size || (range.length && range.length > file_size - range.offset)) {
    problem_ = "the clip lies past the file's end";
    return;
  }
  start_ = range.offset;
  // A length of 0 means the rest of the file: offset 900 in a 1000-byte file gives 100 bytes.
  length_ = range.length ? range.length : file_size - range.offset;
  if (length_ == 0) {
    problem_ = "the file is empty";
    return;
  }
  std::uint8_t head[4096];
  // pread reads from the clip's start without moving fd_'s offset, and never past the clip;
  // sniff_video gives none for fewer than 12 bytes.
  const ssize_t got = ::pread(fd_, head, std::min<std::uint64_t>(sizeof head, length_), off_t(start_));
  kind_ = got > 0 ? sniff_video(head, std::size_t(got)) : VideoKind::none;
  if (kind_ == VideoKind::none) {
    problem_ = "it is no video that can be read";
    return;
  }

  auto* buffer = static_cast<std::uint8_t*>(av_malloc(buffer_size));
  io_ = buffer ? avio_alloc_context(buffer, buffer_size, 0, this, read, nullptr, seek) : nullptr;
  format_ = io_ ? avformat_alloc_context() : nullptr;
  if (!format_) {
    // Once an AVIOContext exists it holds the buffer, and the destructor frees both; only a buffer
    // that no context took is freed here.
    if (!io_) av_free(buffer);
    problem_ = "there was not enough memory to read it";
    return;
  }
  format_->pb = io_;
  // With custom IO, avformat_close_input leaves pb alone, so the destructor frees io_ itself.
  format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  format_->interrupt_callback = {interrupted, this};
  format_->probesize = probe_bytes;
  format_->max_analyze_duration = probe_microseconds;
  if (const int code = avformat_open_input(&format_, nullptr, nullptr, nullptr); code < 0) {
    format_ = nullptr;  // freed by avformat_open_input
    // After the deadline read returns AVERROR_EXIT, so past_deadline tells a timeout apart from a
    // file that is not a video.
    problem_ = past_deadline() ? "reading it took too long" : "it is no video that can be read (" + av_text(code) + ")";
    return;
  }
  // Containers with a header that describes each stream need no probing of the streams,
  // which would decode a frame; streams without one (a transport stream) are probed.
  stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const bool described = stream_ >= 0 && format_->streams[stream_]->codecpar->width > 0 &&
                         format_->streams[stream_]->codecpar->height > 0 && kind_ != VideoKind::mts &&
                         kind_ != VideoKind::m2ts;
  if (!described) {
    if (const int code = avformat_find_stream_info(format_, nullptr); code < 0) {
      problem_ = past_deadline() ? "reading it took too long" : "its streams could not be read (" + av_text(code) + ")";
      return;
    }
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  }
  // format_ stays open here, so format() is non-null although problem() is set.
  if (stream_ < 0) problem_ = "it holds no picture track";
}

VideoInput::~VideoInput() {
  // Closed before io_ is freed, since the format context still points at it.
  if (format_) avformat_close_input(&format_);
  if (io_) {
    // Freed through io_ because libavformat may have replaced the buffer it was given.
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
  if (fd_ >= 0) ::close(fd_);
}

// Expects format() non-null and, for the fallback, stream() at least 0. A container duration of
// 2,500,000 microseconds gives 2500; a stream duration of 450000 in a time base of 1/90000 gives
// 5000.
std::uint64_t VideoInput::duration_ms() const {
  if (format_->duration > 0) return std::uint64_t(av_rescale(format_->duration, 1000, AV_TIME_BASE));
  const AVStream& stream = *format_->streams[stream_];
  if (stream.duration > 0) return std::uint64_t(av_rescale_q(stream.duration, stream.time_base, AVRational{1, 1000}));
  return 0;
}

int VideoInput::read(void* opaque, std::uint8_t* buffer, int size) {
  auto& input = *static_cast<VideoInput*>(opaque);
  // AVERROR_EXIT makes libavformat abandon the operation that asked for the bytes.
  if (input.past_deadline()) return AVERROR_EXIT;
  if (input.position_ >= input.length_) return AVERROR_EOF;
  // Clamped to the rest of the clip: length 100, position 60 and size 65536 ask for 40 bytes.
  const std::size_t wanted = std::size_t(std::min<std::uint64_t>(std::uint64_t(size), input.length_ - input.position_));
  const ssize_t got = ::pread(input.fd_, buffer, wanted, off_t(input.start_ + input.position_));
  if (got < 0) return AVERROR(errno);
  // A file that ends before length_ reads as the end of the clip.
  if (got == 0) return AVERROR_EOF;
  input.position_ += std::uint64_t(got);
  return int(got);
}

// Positions are relative to the clip: SEEK_END with offset -10 on a 100-byte clip gives 90.
// Positions past the end are accepted and read then gives AVERROR_EOF; negative ones are refused.
std::int64_t VideoInput::seek(void* opaque, std::int64_t offset, int whence) {
  auto& input = *static_cast<VideoInput*>(opaque);
  const auto length = std::int64_t(input.length_);
  std::int64_t to = 0;
  switch (whence & ~AVSEEK_FORCE) {
    // The size reported is the clip's length, not the file's.
    case AVSEEK_SIZE: return length;
    case SEEK_SET: to = offset; break;
    case SEEK_CUR: to = std::int64_t(input.position_) + offset; break;
    case SEEK_END: to = length + offset; break;
    default: return AVERROR(EINVAL);
  }
  if (to < 0) return AVERROR(EINVAL);
  input.position_ = std::uint64_t(to);
  return to;
}

// libavformat polls this during blocking steps; 1 stops them once the deadline passes.
int VideoInput::interrupted(void* opaque) { return static_cast<VideoInput*>(opaque)->past_deadline() ? 1 : 0; }

}  // namespace pictures
