/*
 * Sends each call to the reader of the format that sniff tells from the bytes. JPEG and PNG
 * readers come from the built-in table; the other formats come from what codecs() loads, and if
 * that load fails its problem is reported. read_facts and decode share this lookup, and only a
 * JPEG is asked for an Exif thumbnail.
 */
#include "pictures/pictures.h"

#include <algorithm>

#include "pictures/codecs.h"
#include "pictures/readers.h"

namespace pictures {
namespace {

constexpr Reader built_in[] = {
    {Format::jpeg, jpeg_facts, jpeg_decode},
    {Format::png, png_facts, png_decode},
};

// The reader of a format, or why there is none. The codec-backed ones load with their module.
struct Found {
  const Reader* reader = nullptr;
  std::string problem;
};

// The built-in readers are tried first, so JPEG and PNG are found without calling codecs(), and
// `other` is refused before any codec is asked for.
Found reader_of(Format format) {
  for (const Reader& reader : built_in)
    if (reader.format == format) return {&reader, {}};
  if (format == Format::other) return {nullptr, "it is not a picture of a kind that can be read"};
  const LoadedCodecs& loaded = codecs();
  if (!loaded.codecs) return {nullptr, loaded.problem};
  for (const Reader* reader : {&loaded.codecs->heif, &loaded.codecs->avif, &loaded.codecs->webp,
                               &loaded.codecs->tiff, &loaded.codecs->raw})
    if (reader->format == format) return {reader, {}};
  return {nullptr, "it is not a picture of a kind that can be read"};
}

}  // namespace

Facts read_facts(const std::uint8_t* data, std::size_t size, std::uint64_t file_size) {
  const Format format = sniff(data, size);
  const Found found = reader_of(format);
  if (!found.reader) return failed_facts(format, found.problem);
  // A file_size of 0, or one smaller than size, becomes size, so the bytes are taken as the whole
  // file.
  Facts facts = found.reader->facts(data, size, std::max<std::uint64_t>(file_size, size));
  // A reader that reports no problem but gives a zero side is still turned into a failure, so
  // callers never get facts for an empty picture as if they were good.
  if (facts.problem.empty() && (facts.width == 0 || facts.height == 0))
    return failed_facts(facts.format, "it holds no picture that can be shown");
  return facts;
}

Decoded decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width, std::uint32_t least_height) {
  const Found found = reader_of(sniff(data, size));
  return found.reader ? found.reader->decode(data, size, least_width, least_height) : failed(found.problem);
}

Decoded decode_exif_thumbnail(const std::uint8_t* data, std::size_t size) {
  return sniff(data, size) == Format::jpeg ? jpeg_exif_thumbnail(data, size) : failed("it holds no Exif thumbnail");
}

}  // namespace pictures
