#include "pictures/pictures.h"

#include "pictures/readers.h"

namespace pictures {
namespace {

constexpr Reader readers[] = {
    {Format::jpeg, jpeg_facts, jpeg_decode}, {Format::png, png_facts, png_decode},
    {Format::heif, heif_facts, heif_decode}, {Format::avif, heif_facts, heif_decode},
    {Format::webp, webp_facts, webp_decode}, {Format::tiff, tiff_facts, tiff_decode},
    {Format::raw, raw_facts, raw_decode},
};

const Reader* reader_of(Format format) {
  for (const Reader& reader : readers)
    if (reader.format == format) return &reader;
  return nullptr;
}

constexpr const char* unknown = "it is not a picture of a kind that can be read";

}  // namespace

Facts failed_facts(Format format, std::string problem) {
  Facts facts;
  facts.format = format;
  facts.problem = std::move(problem);
  return facts;
}

Decoded failed(std::string problem) {
  Decoded decoded;
  decoded.problem = std::move(problem);
  return decoded;
}

Decoded whole(Picture picture) {
  if (picture.rgb.empty()) return failed("it holds no picture that can be shown");
  Decoded decoded;
  decoded.picture = std::move(picture);
  decoded.complete = true;
  return decoded;
}

Facts read_facts(const std::uint8_t* data, std::size_t size) {
  const Reader* reader = reader_of(sniff(data, size));
  if (!reader) return failed_facts(Format::other, unknown);
  Facts facts = reader->facts(data, size);
  if (facts.problem.empty() && (facts.width == 0 || facts.height == 0))
    return failed_facts(facts.format, "it holds no picture that can be shown");
  return facts;
}

Decoded decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width, std::uint32_t least_height) {
  const Reader* reader = reader_of(sniff(data, size));
  return reader ? reader->decode(data, size, least_width, least_height) : failed(unknown);
}

Decoded decode_exif_thumbnail(const std::uint8_t* data, std::size_t size) {
  return sniff(data, size) == Format::jpeg ? jpeg_exif_thumbnail(data, size) : failed("it holds no Exif thumbnail");
}

}  // namespace pictures
