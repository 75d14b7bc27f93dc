// Our own reading of live pictures and clips on any bytes: a Motion Photo's XMP and trailer,
// a Live Photo's maker note, a clip's kind and an AVCHD camera's date never read outside the
// data, and a clip that is found lies inside the file and begins as a clip.
#include <cstring>
#include <string_view>

#include "fuzz/fuzz_dir.h"
#include "pictures/video.h"
#include "pictures/video_dates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pictures::MotionPhoto motion = pictures::find_motion_photo(data, size);
  if (motion.found) {
    fotivo::fuzz::require(motion.problem.empty());
    fotivo::fuzz::require(motion.video.offset < size && motion.video.length > 0 &&
                          motion.video.length <= size - motion.video.offset);
    fotivo::fuzz::require(std::memcmp(data + motion.video.offset + 4, "ftyp", 4) == 0);
  }
  fotivo::fuzz::require(pictures::live_photo_identifier(data, size).size() <= size);
  const pictures::VideoKind kind = pictures::sniff_video(data, size);
  fotivo::fuzz::require(pictures::video_extension(kind).empty() == (kind == pictures::VideoKind::none));
  if (const auto date = pictures::avchd_date(data, size))
    fotivo::fuzz::require(date->month >= 1 && date->month <= 12 && date->day >= 1 && date->day <= 31);
  pictures::iso_date_local(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
