// Camera RAW through LibRaw: the embedded preview (a JPEG or a bitmap) for small renditions,
// the RAW developed with LibRaw's defaults for the full picture, both turned by the RAW's
// orientation.
#include <libraw/libraw.h>

#include <ctime>
#include <memory>

#include "pictures/limits.h"
#include "pictures/orientation.h"
#include "pictures/readers.h"

namespace pictures {
namespace {

// LibRaw's flip (bit 0 mirrors across, bit 1 mirrors down, bit 2 transposes first) as Exif's
// orientation.
constexpr int exif_of_flip[8] = {1, 2, 4, 3, 5, 8, 6, 7};

void quiet(void*, const char*, const int) {}

struct Raw {
  std::unique_ptr<LibRaw> raw = std::make_unique<LibRaw>();
  int code;
  Raw(const std::uint8_t* data, std::size_t size) {
    raw->set_dataerror_handler(quiet, nullptr);
    code = raw->open_buffer(const_cast<std::uint8_t*>(data), size);
  }
  int orientation() const { return exif_of_flip[raw->imgdata.sizes.flip & 7]; }
  std::string why() const { return std::string("it is not a camera RAW picture that can be read (") + LibRaw::strerror(code) + ")"; }
};

struct ImageFree {
  void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};

// The embedded preview as stored, when it covers the least size once turned.
Decoded preview(Raw& raw, std::uint32_t least_width, std::uint32_t least_height) {
  if (least_width == 0 && least_height == 0) return failed("no preview was asked for");
  if (swaps_sides(raw.orientation())) std::swap(least_width, least_height);
  const libraw_thumbnail_t& thumbnail = raw.raw->imgdata.thumbnail;
  if (thumbnail.twidth < least_width || thumbnail.theight < least_height) return failed("the preview is too small");
  if (raw.raw->unpack_thumb() != LIBRAW_SUCCESS) return failed("the preview cannot be read");
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(thumbnail.thumb);
  if (thumbnail.tformat == LIBRAW_THUMBNAIL_JPEG)
    return jpeg_decode_stored(bytes, thumbnail.tlength, least_width, least_height);
  if (thumbnail.tformat != LIBRAW_THUMBNAIL_BITMAP || thumbnail.tcolors != 3 ||
      std::size_t(thumbnail.tlength) < std::size_t(thumbnail.twidth) * thumbnail.theight * 3)
    return failed("the preview is of a kind that cannot be read");
  Picture picture;
  picture.width = thumbnail.twidth;
  picture.height = thumbnail.theight;
  picture.rgb.assign(bytes, bytes + std::size_t(picture.width) * picture.height * 3);
  return whole(std::move(picture));
}

}  // namespace

Facts raw_facts(const std::uint8_t* data, std::size_t size, std::uint64_t) {
  const Raw raw(data, size);
  if (raw.code != LIBRAW_SUCCESS) return failed_facts(Format::raw, raw.why());
  const libraw_image_sizes_t& sizes = raw.raw->imgdata.sizes;
  Facts facts;
  facts.format = Format::raw;
  facts.orientation = raw.orientation();
  facts.width = swaps_sides(facts.orientation) ? sizes.height : sizes.width;
  facts.height = swaps_sides(facts.orientation) ? sizes.width : sizes.height;
  // LibRaw reads the camera's date as local time.
  const std::time_t stamp = raw.raw->imgdata.other.timestamp;
  std::tm local{};
  if (stamp > 0 && localtime_r(&stamp, &local))
    facts.taken = DateTaken{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec};
  return facts;
}

Decoded raw_decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width,
                   std::uint32_t least_height) {
  Raw raw(data, size);
  if (raw.code != LIBRAW_SUCCESS) return failed(raw.why());
  if (Decoded small = preview(raw, least_width, least_height); !small.picture.rgb.empty()) {
    small.picture = turned_upright(std::move(small.picture), raw.orientation());
    return small;
  }
  const libraw_image_sizes_t& sizes = raw.raw->imgdata.sizes;
  // The raw samples and LibRaw's four 16-bit channels a point.
  if (std::string problem = too_large(std::max(sizes.raw_width, sizes.width), std::max(sizes.raw_height, sizes.height), 10);
      !problem.empty())
    return failed(problem);
  // A small rendition that no preview covers is developed at half size where that still
  // covers it: each 2 x 2 block of the sensor gives a point, a quarter of the work.
  if (least_width || least_height) {
    std::uint32_t half_width = sizes.width / 2, half_height = sizes.height / 2;
    if (swaps_sides(raw.orientation())) std::swap(half_width, half_height);
    raw.raw->imgdata.params.half_size = half_width >= least_width && half_height >= least_height;
  }
  int code = raw.raw->unpack();
  if (code == LIBRAW_SUCCESS) code = raw.raw->dcraw_process();
  if (code != LIBRAW_SUCCESS) return failed(std::string("it is damaged (") + LibRaw::strerror(code) + ")");
  // LibRaw's developed image is turned already.
  const std::unique_ptr<libraw_processed_image_t, ImageFree> image(raw.raw->dcraw_make_mem_image(&code));
  if (!image || image->type != LIBRAW_IMAGE_BITMAP || image->colors != 3 || image->bits != 8)
    return failed(std::string("it cannot be developed (") + LibRaw::strerror(code) + ")");
  Picture picture;
  picture.width = image->width;
  picture.height = image->height;
  picture.rgb.assign(image->data, image->data + std::size_t(picture.width) * picture.height * 3);
  return whole(std::move(picture));
}

}  // namespace pictures
