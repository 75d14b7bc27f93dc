// Videos and live pictures. A video is told by its bytes; its facts and a frame are read
// through FFmpeg's libraries, which live in the module libfotivo_video.so and load on the
// first video that needs them, so that starting the program maps none of them. A live
// picture is a still with its motion: a Motion Photo carries its MP4 appended to the still's
// own file; a Live Photo is a still and a MOV of the same base name that carry the same
// content identifier. Plain C++: no Qt, usable by the camera library and by the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pictures/pictures.h"

namespace pictures {

enum class VideoKind { none, mp4, mov, mts, m2ts, avi, three_gp, mkv, webm };

// The kind of video told by a file's first bytes, never its name: MP4, MOV and 3GP by the
// brands of their ftyp box (a MOV also by its first atom), an AVCHD stream by its sync bytes
// at 188-byte (MTS) or 192-byte (M2TS) strides, AVI by its RIFF header, Matroska and WebM by
// the DocType of their EBML header. The first 4 KiB are always enough.
VideoKind sniff_video(const std::uint8_t* data, std::size_t size);
inline bool is_video(const std::uint8_t* data, std::size_t size) { return sniff_video(data, size) != VideoKind::none; }

// The upper-case extension a video of that kind is stored under ("MP4", "MOV", "MTS",
// "M2TS", "AVI", "3GP", "MKV", "WEBM"); "" for none. kinds.h's stored_extension gives the same.
std::string_view video_extension(VideoKind kind);

// Where in a file the video lies: the whole file, or the clip that a Motion Photo carries.
struct VideoRange {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;  // 0: to the file's end
};

struct VideoFacts {
  VideoKind kind = VideoKind::none;
  std::uint32_t width = 0, height = 0;  // of a frame as shown: the stream's rotation applied
  int rotation = 0;                     // degrees clockwise (0, 90, 180, 270) that turn a stored frame upright
  std::uint64_t duration_ms = 0;
  // When the clip was made, in local time: MP4 and MOV keep UTC, which is converted; AVCHD
  // keeps local time, which is taken as it is. Nothing where the file does not say.
  std::optional<DateTaken> created;
  // A Live Photo's MOV: the identifier that its still carries too; empty for any other clip.
  std::string content_identifier;
  std::string problem;  // why the facts could not be read; empty when they were
};

// The facts of the video in the file at path. Reading is bounded in time and memory: a
// damaged, cut or hostile file gives a problem, never a hang.
VideoFacts read_video_facts(const std::string& path, VideoRange range = {});

// A frame of the video, upright and in RGB as decode gives pictures: from about one second
// in (from the start for a shorter clip), or the first frame after it that is not black,
// scaled to cover least_width x least_height (never enlarged; 0 x 0 is full size). A clip
// cut short gives the frames it has (complete false); no frame at all gives an empty
// picture and why. With `facts`, the clip's facts are read too, in the same opening.
Decoded decode_video_frame(const std::string& path, std::uint32_t least_width, std::uint32_t least_height,
                           VideoRange range = {}, VideoFacts* facts = nullptr);

// A duration as a thumbnail shows it: "0:07", "12:34", "1:02:03".
std::string duration_text(std::uint64_t duration_ms);

struct MotionPhoto {
  bool found = false;  // the file is a still with its clip appended, at the place below
  VideoRange video;    // where the clip lies in the file: inside it, starting with an ftyp box
  // Why a file whose XMP or trailer says it carries a clip was not taken as one (lengths
  // that lie, a clip that is no MP4); empty when found, or when nothing says so.
  std::string problem;
};

// Whether a JPEG's or HEIC's bytes (the whole file) are a Motion Photo: by its XMP
// (Camera:MotionPhoto with the Container:Directory item lengths, the older
// GCamera:MicroVideo with MicroVideoOffset), or by a trailer that begins "MotionPhoto_Data".
MotionPhoto find_motion_photo(const std::uint8_t* data, std::size_t size);

// The content identifier that a Live Photo's still carries in its maker note (tag
// ContentIdentifier), from a JPEG's or HEIC's bytes (the file's head is enough where the
// Exif block lies in it); empty when it carries none. The still and the MOV of the same base
// name whose read_video_facts gives the same identifier are one Live Photo.
std::string live_photo_identifier(const std::uint8_t* data, std::size_t size);

}  // namespace pictures
