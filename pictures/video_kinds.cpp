// The kind of a video told by its first bytes, and the names it is stored and shown under.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "pictures/video.h"

namespace pictures {
namespace {

bool at(const std::uint8_t* data, std::size_t size, std::size_t offset, std::string_view bytes) {
  return size >= offset + bytes.size() && std::memcmp(data + offset, bytes.data(), bytes.size()) == 0;
}

std::uint32_t big32(const std::uint8_t* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

struct Brand {
  std::string_view prefix;
  VideoKind kind;
};

// The brands of the ISO base media files that are clips: QuickTime's, 3GPP's (3gp4, 3g2a...)
// and the MPEG-4 family's that phones and cameras write.
constexpr Brand brands[] = {
    {"qt  ", VideoKind::mov},  {"3gp", VideoKind::three_gp}, {"3g2", VideoKind::three_gp},
    {"isom", VideoKind::mp4},  {"iso2", VideoKind::mp4},      {"iso4", VideoKind::mp4},
    {"iso5", VideoKind::mp4},  {"iso6", VideoKind::mp4},      {"mp41", VideoKind::mp4},
    {"mp42", VideoKind::mp4},  {"avc1", VideoKind::mp4},      {"M4V", VideoKind::mp4},
    {"mmp4", VideoKind::mp4},  {"MSNV", VideoKind::mp4},      {"dash", VideoKind::mp4},
    {"XAVC", VideoKind::mp4},  {"f4v ", VideoKind::mp4},
};

VideoKind brand_kind(const std::uint8_t* brand) {
  const std::string_view name(reinterpret_cast<const char*>(brand), 4);
  for (const Brand& known : brands)
    if (name.starts_with(known.prefix)) return known.kind;
  return VideoKind::none;
}

// The major brand decides; a major brand of no clip (a maker's own) leaves it to the
// compatible brands, in their order.
VideoKind by_brands(const std::uint8_t* data, std::size_t size) {
  const std::size_t end = std::min<std::size_t>(size, big32(data));
  for (std::size_t offset = 8; offset + 4 <= end; offset += offset == 8 ? 8 : 4)
    if (const VideoKind kind = brand_kind(data + offset); kind != VideoKind::none) return kind;
  return VideoKind::none;
}

// A QuickTime movie without an ftyp box begins with one of these atoms.
constexpr std::string_view quicktime_atoms[] = {"moov", "mdat", "wide", "pnot"};

// Sync bytes at every packet of the stride, as many packets as the bytes hold up to four
// (at least two).
bool transport_stream(const std::uint8_t* data, std::size_t size, std::size_t stride, std::size_t first) {
  std::size_t packets = 0;
  for (std::size_t offset = first; offset < size && packets < 4; offset += stride, ++packets)
    if (data[offset] != 0x47) return false;
  return packets >= 2;
}

// An EBML variable-length number at data[at]: its value and its length; nothing past `size`.
bool ebml_number(const std::uint8_t* data, std::size_t size, std::size_t at, std::uint64_t& value,
                 std::size_t& length, bool keep_marker) {
  if (at >= size || data[at] == 0) return false;
  length = 1;
  while (!(data[at] & (0x80 >> (length - 1)))) ++length;
  if (at + length > size) return false;
  value = keep_marker ? data[at] : data[at] & (0xFF >> length);
  for (std::size_t i = 1; i < length; ++i) value = value << 8 | data[at + i];
  return true;
}

// Matroska or WebM by the DocType element of the EBML header.
VideoKind matroska(const std::uint8_t* data, std::size_t size) {
  std::uint64_t header = 0;
  std::size_t length = 0;
  if (!ebml_number(data, size, 4, header, length, false)) return VideoKind::none;
  const std::size_t end = std::size_t(std::min<std::uint64_t>(size, 4 + length + header));
  for (std::size_t at = 4 + length; at < end;) {
    std::uint64_t id = 0, body = 0;
    std::size_t id_length = 0, size_length = 0;
    if (!ebml_number(data, end, at, id, id_length, true) ||
        !ebml_number(data, end, at + id_length, body, size_length, false))
      break;
    at += id_length + size_length;
    if (body > end - at) break;
    if (id == 0x4282) {
      const std::string_view type(reinterpret_cast<const char*>(data + at), std::size_t(body));
      if (type.starts_with("webm")) return VideoKind::webm;
      if (type.starts_with("matroska")) return VideoKind::mkv;
      return VideoKind::none;
    }
    at += std::size_t(body);
  }
  return VideoKind::none;
}

}  // namespace

VideoKind sniff_video(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < 12) return VideoKind::none;
  if (at(data, size, 4, "ftyp")) return by_brands(data, size);
  for (const std::string_view atom : quicktime_atoms)
    if (at(data, size, 4, atom)) return VideoKind::mov;
  if (at(data, size, 0, "RIFF") && at(data, size, 8, "AVI ")) return VideoKind::avi;
  if (at(data, size, 0, "\x1A\x45\xDF\xA3")) return matroska(data, size);
  if (transport_stream(data, size, 188, 0)) return VideoKind::mts;
  if (transport_stream(data, size, 192, 4)) return VideoKind::m2ts;
  return VideoKind::none;
}

std::string_view video_extension(VideoKind kind) {
  switch (kind) {
    case VideoKind::mp4: return "MP4";
    case VideoKind::mov: return "MOV";
    case VideoKind::mts: return "MTS";
    case VideoKind::m2ts: return "M2TS";
    case VideoKind::avi: return "AVI";
    case VideoKind::three_gp: return "3GP";
    case VideoKind::mkv: return "MKV";
    case VideoKind::webm: return "WEBM";
    case VideoKind::none: break;
  }
  return {};
}

std::string duration_text(std::uint64_t duration_ms) {
  const std::uint64_t seconds = (duration_ms + 500) / 1000;
  const std::uint64_t hours = seconds / 3600, minutes = seconds / 60 % 60;
  char text[32];
  if (hours)
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(hours),
                  static_cast<unsigned long long>(minutes), static_cast<unsigned long long>(seconds % 60));
  else
    std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(minutes),
                  static_cast<unsigned long long>(seconds % 60));
  return text;
}

}  // namespace pictures
