// Camera RAW through LibRaw: the facts from the file or its head, the embedded preview (a
// JPEG or a bitmap) for small renditions, the RAW developed with LibRaw's defaults for the full
// picture, both turned by the RAW's orientation.
#include <libraw/libraw.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include "pictures/file_head.h"
#include "pictures/limits.h"
#include "pictures/orientation.h"
#include "pictures/readers.h"

namespace pictures {
namespace {

// LibRaw's flip (bit 0 mirrors across, bit 1 mirrors down, bit 2 transposes first) as Exif's
// orientation.
constexpr int exif_of_flip[8] = {1, 2, 4, 3, 5, 8, 6, 7};

void quiet(void*, const char*, const int) {}

// The head of a file as the whole file for LibRaw, which finds a camera's structures by the
// file's size and by offsets into it. A read beyond the head is noted: facts that needed it
// are not told from the head.
class HeadStream : public LibRaw_abstract_datastream {
 public:
  HeadStream(const std::uint8_t* data, std::size_t size, std::uint64_t file_size)
      : data_(data), size_(size), file_size_(std::max<std::uint64_t>(file_size, size)) {}
  bool beyond() const { return beyond_; }

  int valid() override { return 1; }
  int read(void* out, std::size_t size, std::size_t count) override {
    if (size == 0) return 0;
    const std::uint64_t items = std::min<std::uint64_t>(count, (file_size_ - at_) / size);
    take(static_cast<std::uint8_t*>(out), items * size);
    return int(items);
  }
  int seek(INT64 offset, int whence) override {
    const INT64 base = whence == SEEK_CUR ? INT64(at_) : whence == SEEK_END ? INT64(file_size_) : 0;
    at_ = std::uint64_t(std::clamp<INT64>(base + offset, 0, INT64(file_size_)));
    return 0;
  }
  INT64 tell() override { return INT64(at_); }
  INT64 size() override { return INT64(file_size_); }
  int get_char() override {
    if (at_ >= file_size_) return -1;
    std::uint8_t c;
    take(&c, 1);
    return c;
  }
  char* gets(char* line, int room) override {
    if (at_ >= file_size_ || room < 1) return nullptr;
    int n = 0;
    for (int c = 0; n < room - 1 && c != '\n' && (c = get_char()) != -1;) line[n++] = char(c);
    line[n] = 0;
    return line;
  }
  // Numbers in text headers belong to old formats, which are read whole.
  int scanf_one(const char*, void*) override {
    beyond_ = true;
    return EOF;
  }
  int eof() override { return at_ >= file_size_; }
  void* make_jas_stream() override { return nullptr; }

 private:
  void take(std::uint8_t* out, std::uint64_t count) {
    if (copy_from_head(data_, size_, at_, out, std::size_t(count))) beyond_ = true;
    at_ += count;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::uint64_t file_size_;
  std::uint64_t at_ = 0;
  bool beyond_ = false;
};

// LibRaw over the bytes; they may be the head of a file of file_size bytes.
struct Raw {
  HeadStream head;
  std::unique_ptr<LibRaw> raw = std::make_unique<LibRaw>();
  int code;
  Raw(const std::uint8_t* data, std::size_t size, std::uint64_t file_size) : head(data, size, file_size) {
    raw->set_dataerror_handler(quiet, nullptr);
    code = file_size > size ? raw->open_datastream(&head) : raw->open_buffer(const_cast<std::uint8_t*>(data), size);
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

Facts raw_facts(const std::uint8_t* data, std::size_t size, std::uint64_t file_size) {
  const Raw raw(data, size, file_size);
  if (raw.code != LIBRAW_SUCCESS) return failed_facts(Format::raw, raw.why());
  if (raw.head.beyond()) return failed_facts(Format::raw, "its facts lie beyond the bytes read");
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
  Raw raw(data, size, size);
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
