// A clip's facts through libavformat: its frame as shown, its length, when it was made and a
// Live Photo's content identifier.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <vector>

extern "C" {
#include <libavutil/display.h>
}

#include "pictures/video_dates.h"
#include "pictures/video_input.h"
#include "pictures/video_shape.h"

namespace pictures {
namespace {

constexpr std::chrono::milliseconds facts_allowed{10000};
// An AVCHD camera's date lies in the first key frame's SEI, near the stream's start.
constexpr std::size_t avchd_head = 2 << 20;

const char* metadata(const AVDictionary* dictionary, const char* key) {
  const AVDictionaryEntry* entry = av_dict_get(dictionary, key, nullptr, 0);
  return entry ? entry->value : nullptr;
}

std::optional<DateTaken> avchd_file_date(const std::string& path, VideoRange range) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<std::uint8_t> head(range.length ? std::min<std::uint64_t>(avchd_head, range.length) : avchd_head);
  const ssize_t got = ::pread(fd, head.data(), head.size(), off_t(range.offset));
  ::close(fd);
  return got > 0 ? avchd_date(head.data(), std::size_t(got)) : std::nullopt;
}

}  // namespace

VideoShape video_shape(const AVStream& stream) {
  VideoShape shape;
  const AVCodecParameters& codec = *stream.codecpar;
  shape.stored_width = std::uint32_t(std::max(codec.width, 0));
  shape.stored_height = std::uint32_t(std::max(codec.height, 0));
  // Points that are not square (AVCHD's 1440 x 1080) are shown at their aspect.
  const AVRational aspect = stream.sample_aspect_ratio.num ? stream.sample_aspect_ratio : codec.sample_aspect_ratio;
  shape.shown_width = shape.stored_width;
  if (aspect.num > 0 && aspect.den > 0 && aspect.num != aspect.den)
    shape.shown_width = std::uint32_t(std::lround(double(shape.stored_width) * aspect.num / aspect.den));
  shape.shown_height = shape.stored_height;
  if (const auto* matrix =
          reinterpret_cast<const std::int32_t*>(av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr))) {
    // The matrix turns counter-clockwise; a quarter turn either way swaps the sides.
    const double turn = -av_display_rotation_get(matrix);
    if (!std::isnan(turn)) shape.rotation = ((int(std::lround(turn / 90)) % 4 + 4) % 4) * 90;
  }
  if (shape.rotation % 180) std::swap(shape.shown_width, shape.shown_height);
  return shape;
}

VideoFacts video_facts(const std::string& path, VideoRange range) {
  const VideoInput input(path, range, facts_allowed);
  return opened_facts(input, path, range);
}

VideoFacts opened_facts(const VideoInput& input, const std::string& path, VideoRange range) {
  VideoFacts facts;
  facts.kind = input.kind();
  if (!input.problem().empty()) {
    facts.problem = input.problem();
    return facts;
  }
  const AVFormatContext& format = *input.format();
  const AVStream& stream = *format.streams[input.stream()];
  const VideoShape shape = video_shape(stream);
  facts.width = shape.shown_width;
  facts.height = shape.shown_height;
  facts.rotation = shape.rotation;
  facts.duration_ms = input.duration_ms();

  // A phone's own creation date keeps its zone; the container's is UTC.
  for (const char* key : {"com.apple.quicktime.creationdate", "creation_time"})
    if (const char* text = metadata(format.metadata, key); text && !facts.created) facts.created = iso_date_local(text);
  if (!facts.created && (facts.kind == VideoKind::mts || facts.kind == VideoKind::m2ts))
    facts.created = avchd_file_date(path, range);
  if (const char* identifier = metadata(format.metadata, "com.apple.quicktime.content.identifier"))
    facts.content_identifier = identifier;
  if (facts.width == 0 || facts.height == 0) facts.problem = "its picture track has no size";
  return facts;
}

}  // namespace pictures
