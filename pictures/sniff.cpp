// The format told by a file's first bytes, never its name.
#include <cstring>
#include <string_view>

#include "pictures/pictures.h"
#include "pictures/tiff_structure.h"

namespace pictures {
namespace {

struct Signature {
  std::size_t offset;
  std::string_view bytes;
  Format format;
};

// Formats known by fixed bytes. TIFF's own header is told apart from the RAW formats built
// on it below.
constexpr Signature signatures[] = {
    {0, {"\xFF\xD8\xFF", 3}, Format::jpeg},
    {0, {"\x89PNG\r\n\x1A\n", 8}, Format::png},
    {0, {"IIRO", 4}, Format::raw},              // Olympus ORF
    {0, {"IIRS", 4}, Format::raw},              // Olympus ORF
    {0, {"MMOR", 4}, Format::raw},              // Olympus ORF
    {0, {"IIU\0", 4}, Format::raw},             // Panasonic RW2
    {0, {"FUJIFILMCCD-RAW", 15}, Format::raw},  // Fujifilm RAF
    {0, {"\0MRM", 4}, Format::raw},             // Minolta MRW
    {0, {"FOVb", 4}, Format::raw},              // Sigma X3F
    {6, {"HEAPCCDR", 8}, Format::raw},          // Canon CRW
    {0, {"II+\0", 4}, Format::tiff},            // BigTIFF
    {0, {"MM\0+", 4}, Format::tiff},            // BigTIFF
};

bool at(const std::uint8_t* data, std::size_t size, std::size_t offset, std::string_view bytes) {
  return size >= offset + bytes.size() && std::memcmp(data + offset, bytes.data(), bytes.size()) == 0;
}

// An ISO base media file (HEIF, AVIF, Canon's CR3): its brands in the leading ftyp box.
Format by_brands(const std::uint8_t* data, std::size_t size) {
  if (!at(data, size, 4, "ftyp")) return Format::other;
  const std::size_t box = std::size_t(data[0]) << 24 | data[1] << 16 | data[2] << 8 | data[3];
  const std::size_t end = std::min(size, box);
  constexpr std::string_view heif[] = {"heic", "heix", "hevc", "hevx", "heim", "heis", "hevm", "hevs", "mif1", "msf1"};
  Format found = Format::other;
  // The major brand, then the compatible brands after the minor version.
  for (std::size_t offset = 8; offset + 4 <= end; offset += offset == 8 ? 8 : 4) {
    const std::string_view brand(reinterpret_cast<const char*>(data + offset), 4);
    if (brand == "crx ") return Format::raw;
    if (brand == "avif" || brand == "avis") return Format::avif;
    for (const std::string_view b : heif)
      if (brand == b) found = Format::heif;
  }
  return found;
}

// A TIFF-structured file is a camera's RAW when its first directory says so: a DNG version,
// a reduced-resolution first image (the preview in front of the raw data), a colour filter
// array or linear raw data, or a maker's raw compression. Canon's CR2 marks its header.
Format tiff_or_raw(const std::uint8_t* data, std::size_t size) {
  const TiffStructure tiff(data, size);
  if (at(data, size, 8, "CR")) return Format::raw;
  const std::uint32_t ifd = tiff.first();
  if (tiff.value(ifd, 0xC612)) return Format::raw;  // DNGVersion
  if (const auto kind = tiff.value(ifd, 0x00FE); kind && (*kind & 1)) return Format::raw;
  if (const auto photometric = tiff.value(ifd, 0x0106); photometric && (*photometric == 32803 || *photometric == 34892))
    return Format::raw;
  if (const auto compression = tiff.value(ifd, 0x0103)) {
    for (const std::uint32_t raw : {32767u, 32769u, 32770u, 34713u, 65000u, 65535u})
      if (*compression == raw) return Format::raw;
  }
  return Format::tiff;
}

}  // namespace

Format sniff(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return Format::other;
  for (const Signature& signature : signatures)
    if (at(data, size, signature.offset, signature.bytes)) return signature.format;
  if (at(data, size, 0, "RIFF") && at(data, size, 8, "WEBP")) return Format::webp;
  if (TiffStructure(data, size).valid()) return tiff_or_raw(data, size);
  return by_brands(data, size);
}

}  // namespace pictures
