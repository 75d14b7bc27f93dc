// The reader of each format: its facts and its decoding, as pictures.h describes them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pictures/pictures.h"

namespace pictures {

struct Reader {
  Format format;
  // `data` may be the file's head, `file_size` long in all.
  Facts (*facts)(const std::uint8_t* data, std::size_t size, std::uint64_t file_size);
  Decoded (*decode)(const std::uint8_t* data, std::size_t size, std::uint32_t least_width,
                    std::uint32_t least_height);
};

Facts jpeg_facts(const std::uint8_t* data, std::size_t size, std::uint64_t file_size);
Decoded jpeg_decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width, std::uint32_t least_height);
Facts png_facts(const std::uint8_t* data, std::size_t size, std::uint64_t file_size);
Decoded png_decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width, std::uint32_t least_height);
Facts heif_facts(const std::uint8_t* data, std::size_t size, std::uint64_t file_size);
Decoded heif_decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width, std::uint32_t least_height);
Facts webp_facts(const std::uint8_t* data, std::size_t size, std::uint64_t file_size);
Decoded webp_decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width, std::uint32_t least_height);
Facts tiff_facts(const std::uint8_t* data, std::size_t size, std::uint64_t file_size);
Decoded tiff_decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width, std::uint32_t least_height);
Facts raw_facts(const std::uint8_t* data, std::size_t size, std::uint64_t file_size);
Decoded raw_decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width, std::uint32_t least_height);

// A JPEG decoded without turning it, for a RAW's preview that the RAW's own orientation turns.
Decoded jpeg_decode_stored(const std::uint8_t* data, std::size_t size, std::uint32_t least_width,
                           std::uint32_t least_height);

// The thumbnail of a JPEG's Exif block, as decode_exif_thumbnail gives it.
Decoded jpeg_exif_thumbnail(const std::uint8_t* data, std::size_t size);

// Facts that only tell why they could not be read.
Facts failed_facts(Format format, std::string problem);
// A decoding that gave nothing, and why.
Decoded failed(std::string problem);
// A decoding that gave the whole picture.
Decoded whole(Picture picture);

}  // namespace pictures
