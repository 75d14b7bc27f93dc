// The bounds on what a file may make the decoders allocate.
#pragma once

#include <cstdint>
#include <string>

namespace pictures {

// Why a picture of width x height points, taking bytes_per_point while it is decoded, is
// refused; empty when it fits in largest_decoded_bytes.
std::string too_large(std::uint64_t width, std::uint64_t height, std::uint64_t bytes_per_point);

}  // namespace pictures
