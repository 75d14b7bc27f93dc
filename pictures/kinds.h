// The kinds of file the program and the camera library take in, in one place: the names that
// phones and cameras give their pictures and their videos, and the extension a file is stored
// under by what its bytes hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pictures {

// Lower-case extensions, without the dot: JPEG, PNG, TIFF, HEIF and AVIF, WebP, and the
// camera RAW formats by their makers' names.
std::span<const std::string_view> picture_extensions();
// MP4 and MOV, AVCHD, AVI, 3GP, Matroska and WebM.
std::span<const std::string_view> video_extensions();

// Whether a file's name is one that phones and cameras give their pictures (their videos);
// what the file holds is told by its bytes.
bool is_picture_name(std::string_view name);
bool is_video_name(std::string_view name);
// Whether it is a name cameras give their RAW files.
bool is_raw_name(std::string_view name);

// The upper-case extension a picture or a video is stored under by its bytes ("JPG", "HEIC",
// "DNG", "NEF"..., "MP4", "MOV", "MTS"...): a RAW by its signature or its maker, a video as
// video.h tells it; "" for bytes that are neither.
std::string stored_extension(const std::uint8_t* data, std::size_t size);

// What a report calls a file stored under that extension: "JPEG", "TIFF", "HEIC", "DNG"...,
// "MP4", "MOV", "AVCHD", "Matroska", "WebM".
std::string kind_name(std::string_view extension);

}  // namespace pictures
