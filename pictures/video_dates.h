// The dates that clips keep, as local time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pictures/pictures.h"

namespace pictures {

// An ISO 8601 date and time ("2024-05-01T12:00:00.000000Z", "2024-05-01T14:00:00+0200"):
// one with a zone (Z or an offset) converted to this machine's local time, one without taken
// as local time already. Nothing for text that is no such date.
std::optional<DateTaken> iso_date_local(std::string_view text);

// The date an AVCHD camera writes into its H.264 stream (the MDPM block of its SEI), in the
// camera's local time; nothing when the bytes hold none.
std::optional<DateTaken> avchd_date(const std::uint8_t* data, std::size_t size);

}  // namespace pictures
