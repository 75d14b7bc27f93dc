// A DNG camera RAW as converters write one: the picture undeveloped (linear, 16 bits a
// sample) in a sub-directory, and a JPEG preview of it in the first directory.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/camera_files/picture_files.h"

namespace tqsdk::test {

// `rgb`: the sample's pixels in sRGB, rows from the top, as the sensor saw them.
std::vector<uint8_t> make_dng(const Sample& sample, const std::vector<uint8_t>& rgb);

}  // namespace tqsdk::test
