/*
 * Sorts file names into pictures, videos and RAW files by their extensions, and names a file's
 * extension by its bytes: sniff picks the format, and for RAW and HEIF the bytes are looked at
 * further, by signatures at fixed offsets, the first TIFF directory's DNGVersion or maker, or the
 * brands of the first box. kind_name turns such an extension into the name a report gives it.
 */
#include "pictures/kinds.h"

#include <algorithm>
#include <cstring>

#include "pictures/pictures.h"
#include "pictures/tiff_structure.h"
#include "pictures/video.h"

namespace pictures {
namespace {

// The camera RAW formats follow the others, from "dng" on.
constexpr std::string_view pictures_by_name[] = {
    "jpg", "jpeg", "jpe", "jfif", "png", "tif", "tiff", "heic", "heif", "hif", "avif", "webp",
    "dng", "cr2", "cr3", "crw", "nef", "nrw", "arw", "srf", "sr2", "raf", "orf", "rw2", "rwl", "pef", "srw",
    "3fr", "fff", "erf", "kdc", "dcr", "mrw", "mos", "mef", "iiq", "x3f", "gpr"};

constexpr std::string_view videos_by_name[] = {"mp4", "m4v", "mov", "mts", "m2ts", "avi", "3gp", "mkv", "webm"};

// A RAW format told by these bytes lying at offset from the start of the file.
struct Signature {
  std::size_t offset;
  std::string_view bytes;
  std::string_view extension;
};

// RAW formats whose first bytes name them.
constexpr Signature raw_signatures[] = {
    {0, "IIRO", "ORF"},  {0, "IIRS", "ORF"},  {0, "MMOR", "ORF"},
    {0, {"IIU\0", 4}, "RW2"},  {0, "FUJIFILMCCD-RAW", "RAF"}, {0, {"\0MRM", 4}, "MRW"},
    {0, "FOVb", "X3F"},  {6, "HEAPCCDR", "CRW"}, {8, "CR", "CR2"},
};

// TIFF-structured RAW files by the maker their first directory names.
struct Maker {
  std::string_view prefix;
  std::string_view extension;
};
// Matched as prefixes of the upper-cased Make text, the first match winning.
constexpr Maker raw_makers[] = {
    {"NIKON", "NEF"},  {"SONY", "ARW"},      {"PENTAX", "PEF"}, {"RICOH", "PEF"},  {"SAMSUNG", "SRW"},
    {"HASSELBLAD", "3FR"}, {"KODAK", "DCR"}, {"EASTMAN KODAK", "DCR"}, {"LEAF", "MOS"}, {"PHASE ONE", "IIQ"},
    {"MAMIYA", "MEF"}, {"SEIKO EPSON", "ERF"}, {"CANON", "CR2"}, {"LEICA", "RWL"},
};

// False instead of reading past the end when the bytes would not fit.
bool at(const std::uint8_t* data, std::size_t size, std::size_t offset, std::string_view bytes) {
  return size >= offset + bytes.size() && std::memcmp(data + offset, bytes.data(), bytes.size()) == 0;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return out;
}

// The text after the last dot, lower-cased in ASCII only: "photo.tar.JPG" gives "jpg", and a name
// without a dot gives an empty extension, which no list holds.
std::string lower_extension(std::string_view name) {
  const auto dot = name.rfind('.');
  std::string extension(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
  for (char& c : extension) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension;
}

bool listed(std::span<const std::string_view> list, std::string_view name) {
  const std::string extension = lower_extension(name);
  return std::find(list.begin(), list.end(), extension) != list.end();
}

std::string raw_extension(const std::uint8_t* data, std::size_t size) {
  // Signatures are tried before the TIFF structure, so a file matching one is never looked at by
  // its maker.
  for (const Signature& signature : raw_signatures)
    if (at(data, size, signature.offset, signature.bytes)) return std::string(signature.extension);
  const TiffStructure tiff(data, size);
  if (!tiff.valid()) return "CR3";  // the one RAW format in an ISO base media file
  const std::uint32_t ifd = tiff.first();
  if (tiff.value(ifd, 0xC612)) return "DNG";  // DNGVersion: a DNG, whoever made it
  // Upper-cased so that the maker names match whatever case the camera wrote.
  const std::string make = upper(tiff.text(ifd, 0x010F));
  for (const Maker& maker : raw_makers)
    if (make.starts_with(maker.prefix)) return std::string(maker.extension);
  return "RAW";
}

// HEIC for a picture coded in HEVC, HEIF for the container's other codings.
std::string heif_extension(const std::uint8_t* data, std::size_t size) {
  // The first four bytes are the size of the first box; brands are read only within it.
  const std::size_t box = size >= 4 ? std::size_t(data[0]) << 24 | data[1] << 16 | data[2] << 8 | data[3] : 0;
  // The major brand sits at 8, the minor version at 12 is skipped, and compatible brands follow
  // every 4 bytes from 16: a 24-byte box checks 8, 16 and 20.
  for (std::size_t offset = 8; offset + 4 <= std::min(size, box); offset += offset == 8 ? 8 : 4) {
    const std::string_view brand(reinterpret_cast<const char*>(data + offset), 4);
    if (brand == "heic" || brand == "heix" || brand == "hevc" || brand == "hevx") return "HEIC";
  }
  return "HEIF";
}

}  // namespace

std::span<const std::string_view> picture_extensions() { return pictures_by_name; }
std::span<const std::string_view> video_extensions() { return videos_by_name; }

bool is_picture_name(std::string_view name) { return listed(pictures_by_name, name); }
bool is_video_name(std::string_view name) { return listed(videos_by_name, name); }

// RAW names are the tail of pictures_by_name from "dng" on, so the order of that list decides
// which names count as RAW.
bool is_raw_name(std::string_view name) {
  const std::span<const std::string_view> all(pictures_by_name);
  const auto first_raw = std::find(all.begin(), all.end(), "dng");
  return listed(all.subspan(std::size_t(first_raw - all.begin())), name);
}

std::string stored_extension(const std::uint8_t* data, std::size_t size) {
  switch (sniff(data, size)) {
    case Format::jpeg: return "JPG";
    case Format::png: return "PNG";
    case Format::heif: return heif_extension(data, size);
    case Format::avif: return "AVIF";
    case Format::webp: return "WEBP";
    case Format::tiff: return "TIF";
    case Format::raw: return raw_extension(data, size);
    case Format::other: break;
  }
  // Only bytes that sniff calls other reach the video check.
  return std::string(video_extension(sniff_video(data, size)));
}

// Case does not matter; an extension without a special name is reported as itself in upper case,
// so "nef" gives "NEF".
std::string kind_name(std::string_view extension) {
  const std::string name = upper(extension);
  if (name == "JPG") return "JPEG";
  if (name == "TIF") return "TIFF";
  if (name == "MTS" || name == "M2TS") return "AVCHD";
  if (name == "MKV") return "Matroska";
  if (name == "WEBM") return "WebM";
  return name;
}

}  // namespace pictures
