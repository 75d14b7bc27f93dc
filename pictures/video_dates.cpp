/*
 * Turns the dates that clips keep into local DateTaken values. iso_date_local parses ISO 8601 text
 * and converts a zoned time through timegm and localtime_r. avchd_date scans raw stream bytes for
 * the MDPM block and decodes its BCD fields. Both reject dates that plausible finds out of range.
 */
#include "pictures/video_dates.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace pictures {
namespace {

bool plausible(const DateTaken& date) {
  return date.year >= 1970 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= 31 && date.hour >= 0 && date.hour <= 23 && date.minute >= 0 && date.minute <= 59 &&
         date.second >= 0 && date.second <= 60;
}

// Two decimal digits packed as nibbles: 0x25 gives 2 * 10 + 5 = 25.
int bcd(std::uint8_t value) { return (value >> 4) * 10 + (value & 0x0F); }

}  // namespace

std::optional<DateTaken> iso_date_local(std::string_view view) {
  // Copying at most 64 characters keeps the string small and ends it with a NUL, which sscanf
  // needs and a string_view need not have.
  const std::string text(view.substr(0, 64));
  DateTaken date;
  int used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%*1[T ]%2d:%2d:%2d%n", &date.year, &date.month, &date.day, &date.hour,
                  &date.minute, &date.second, &used) != 6 ||
      !plausible(date))
    return std::nullopt;
  std::size_t at = std::size_t(used);
  if (at < text.size() && text[at] == '.')
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9';) ++at;
  long offset = 0;  // seconds east of UTC
  if (at < text.size() && text[at] == 'Z') {
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    int hours = 0, minutes = 0;
    // The zone is tried as "+02:00", then as "+0200"; either gives 2 hours and 0 minutes, an
    // offset of 7200 seconds.
    if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &hours, &minutes) != 2 &&
        std::sscanf(text.c_str() + at + 1, "%2d%2d", &hours, &minutes) != 2)
      return std::nullopt;
    offset = (text[at] == '-' ? -1 : 1) * (hours * 3600L + minutes * 60L);
  } else {
    return date;  // no zone: local time already
  }
  std::tm utc{};
  utc.tm_year = date.year - 1900;
  utc.tm_mon = date.month - 1;
  utc.tm_mday = date.day;
  utc.tm_hour = date.hour;
  utc.tm_min = date.minute;
  utc.tm_sec = date.second;
  // timegm reads the fields as UTC, and subtracting the offset gives the true moment: 14:00 at
  // +0200 becomes 12:00 UTC.
  const std::time_t moment = timegm(&utc) - offset;
  std::tm local{};
  if (!localtime_r(&moment, &local)) return std::nullopt;
  return DateTaken{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::optional<DateTaken> avchd_date(const std::uint8_t* data, std::size_t size) {
  // The SEI's user data: a UUID, then "MDPM", a count, and that many tags of 4 bytes each.
  static constexpr std::uint8_t uuid[] = {0x17, 0xEE, 0x8C, 0x60, 0xF8, 0x4D, 0x11, 0xD9,
                                          0x8C, 0xD6, 0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66};
  if (data == nullptr) return std::nullopt;
  // memchr jumps to each candidate first byte; 21 bytes leave room for the 16-byte UUID, "MDPM"
  // and the count.
  for (const std::uint8_t* at = data; size >= 21 && at <= data + size - 21; ++at) {
    at = static_cast<const std::uint8_t*>(std::memchr(at, 0x17, std::size_t(data + size - 20 - at)));
    if (at == nullptr) break;
    if (std::memcmp(at, uuid, sizeof uuid) != 0 || std::memcmp(at + 16, "MDPM", 4) != 0) continue;
    const std::uint8_t* tag = at + 21;
    const std::uint8_t* end = data + size;
    DateTaken found;
    bool day = false, year = false;
    // Each tag takes 5 bytes, a tag byte and four data bytes: 0x18 holds the year's two BCD halves
    // and the month, 0x19 the day, hour, minute and second.
    for (int count = at[20]; count > 0 && end - tag >= 5; --count, tag += 5) {
      if (tag[0] == 0x18) {
        found.year = bcd(tag[2]) * 100 + bcd(tag[3]);
        found.month = bcd(tag[4]);
        year = true;
      } else if (tag[0] == 0x19) {
        found.day = bcd(tag[1]);
        found.hour = bcd(tag[2]);
        found.minute = bcd(tag[3]);
        found.second = bcd(tag[4]);
        day = true;
      }
    }
    if (year && day && plausible(found)) return found;
  }
  return std::nullopt;
}

}  // namespace pictures
