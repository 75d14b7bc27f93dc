/*
 * Reads a picture's orientation and its date taken from EXIF data held as a TIFF structure:
 * orientation from the first directory, and the date from the EXIF directory, or else from the
 * first directory's date.
 */
#include "pictures/exif.h"

#include <cstdio>

#include "pictures/tiff_structure.h"

namespace pictures {
namespace {

constexpr std::uint16_t orientation_tag = 0x0112, datetime_tag = 0x0132, exif_ifd_tag = 0x8769,
                        original_tag = 0x9003;

}  // namespace

std::optional<DateTaken> exif_date(const std::string& text) {
  DateTaken date;
  char end = 0;
  // All six fields must match; %c catches anything after the seconds, which makes the count seven
  // and rejects the text.
  if (std::sscanf(text.c_str(), "%4d:%2d:%2d %2d:%2d:%2d%c", &date.year, &date.month, &date.day, &date.hour,
                  &date.minute, &date.second, &end) != 6)
    return std::nullopt;
  // Days are not checked against their month, and a second of 60 lets a leap second through.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.hour > 23 ||
      date.minute > 59 || date.second > 60 || date.hour < 0 || date.minute < 0 || date.second < 0)
    return std::nullopt;
  return date;
}

ExifFacts read_exif(const std::uint8_t* tiff, std::size_t size) {
  ExifFacts facts;
  const TiffStructure structure(tiff, size);
  if (!structure.valid()) return facts;
  const std::uint32_t ifd0 = structure.first();
  if (const auto orientation = structure.value(ifd0, orientation_tag); orientation && *orientation >= 1 &&
                                                                        *orientation <= 8)
    facts.orientation = int(*orientation);
  if (const auto exif = structure.value(ifd0, exif_ifd_tag)) facts.taken = exif_date(structure.text(*exif, original_tag));
  if (!facts.taken) facts.taken = exif_date(structure.text(ifd0, datetime_tag));
  return facts;
}

}  // namespace pictures
