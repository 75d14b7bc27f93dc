// HEIC, HEIF and AVIF through libheif: the facts from the file or its head, the primary image
// with its rotation and mirroring applied, its thumbnail item for small renditions, its ICC
// profile or nclx description.
#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "pictures/alpha.h"
#include "pictures/colour.h"
#include "pictures/exif.h"
#include "pictures/file_head.h"
#include "pictures/limits.h"
#include "pictures/readers.h"

namespace pictures {
namespace {

struct ContextFree {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
  void operator()(heif_image* image) const { heif_image_release(image); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;
using Image = std::unique_ptr<heif_image, ImageRelease>;

// The head of a file as the whole file for libheif, which reads the boxes at its start and
// checks that every item they place lies within the file.
struct Head {
  const std::uint8_t* data;
  std::size_t size;
  std::uint64_t file_size;
  std::uint64_t at = 0;
};

const heif_reader head_reader = {
    1,
    [](void* userdata) { return std::int64_t(static_cast<Head*>(userdata)->at); },
    [](void* out, std::size_t count, void* userdata) {
      auto* head = static_cast<Head*>(userdata);
      if (head->at > head->file_size || count > head->file_size - head->at) return 1;
      copy_from_head(head->data, head->size, head->at, static_cast<std::uint8_t*>(out), count);
      head->at += count;
      return 0;
    },
    [](std::int64_t position, void* userdata) {
      auto* head = static_cast<Head*>(userdata);
      if (position < 0 || std::uint64_t(position) > head->file_size) return 1;
      head->at = std::uint64_t(position);
      return 0;
    },
    [](std::int64_t target, void* userdata) {
      return target >= 0 && std::uint64_t(target) <= static_cast<Head*>(userdata)->file_size
                 ? heif_reader_grow_status_size_reached
                 : heif_reader_grow_status_size_beyond_eof;
    },
};

// The file's primary image, or why it cannot be read. The bytes must outlive it; they may be
// the head of a file of file_size bytes.
struct Primary {
  Head head;
  Context context{heif_context_alloc()};
  Handle handle;
  std::string problem;

  Primary(const std::uint8_t* data, std::size_t size, std::uint64_t file_size) : head{data, size, file_size} {
    heif_error error = file_size > size ? heif_context_read_from_reader(context.get(), &head_reader, &head, nullptr)
                                        : heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr);
    heif_image_handle* primary = nullptr;
    if (error.code == heif_error_Ok) error = heif_context_get_primary_image_handle(context.get(), &primary);
    handle.reset(primary);
    if (error.code != heif_error_Ok) problem = std::string("it is not a HEIF picture that can be read (") + error.message + ")";
  }
};

Format format_of(const std::uint8_t* data, std::size_t size) {
  return sniff(data, size) == Format::avif ? Format::avif : Format::heif;
}

// The facts of the image's Exif block; none where it has none. A block read as zeros lies
// beyond the head that was read: no Exif block is all zeros.
struct ExifBlock {
  ExifFacts facts;
  bool unread = false;
};

ExifBlock exif(const heif_image_handle* handle) {
  heif_item_id id = 0;
  if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) != 1) return {};
  const std::size_t size = heif_image_handle_get_metadata_size(handle, id);
  std::vector<std::uint8_t> block(size);
  if (size < 4 || heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok) return {};
  if (std::all_of(block.begin(), block.end(), [](std::uint8_t byte) { return byte == 0; })) return {{}, true};
  // The block starts with the offset of its TIFF header.
  const std::uint32_t skip = std::uint32_t(block[0]) << 24 | block[1] << 16 | block[2] << 8 | block[3];
  if (skip > size - 4) return {};
  return {read_exif(block.data() + 4 + skip, size - 4 - skip)};
}

// The thumbnail that covers the least size, if the file has one.
Handle covering_thumbnail(const heif_image_handle* primary, std::uint32_t least_width, std::uint32_t least_height) {
  if (least_width == 0 && least_height == 0) return {};
  const int count = heif_image_handle_get_number_of_thumbnails(primary);
  std::vector<heif_item_id> ids(std::size_t(count > 0 ? count : 0));
  heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
  for (const heif_item_id id : ids) {
    heif_image_handle* thumbnail = nullptr;
    if (heif_image_handle_get_thumbnail(primary, id, &thumbnail).code != heif_error_Ok) continue;
    Handle held(thumbnail);
    if (std::uint32_t(heif_image_handle_get_width(thumbnail)) >= least_width &&
        std::uint32_t(heif_image_handle_get_height(thumbnail)) >= least_height)
      return held;
  }
  return {};
}

// Converts the decoded picture to sRGB by the colour description of the image, or of the
// primary image for a thumbnail that has none.
void to_srgb(Picture& picture, const heif_image_handle* image, const heif_image_handle* primary) {
  for (const heif_image_handle* handle : {image, primary}) {
    switch (heif_image_handle_get_color_profile_type(handle)) {
      case heif_color_profile_type_prof:
      case heif_color_profile_type_rICC: {
        std::vector<std::uint8_t> icc(heif_image_handle_get_raw_color_profile_size(handle));
        if (heif_image_handle_get_raw_color_profile(handle, icc.data()).code == heif_error_Ok)
          icc_to_srgb(picture, icc.data(), icc.size());
        return;
      }
      case heif_color_profile_type_nclx: {
        // libheif can hand back a profile together with an error: it is freed either way.
        heif_color_profile_nclx* nclx = nullptr;
        const heif_error read = heif_image_handle_get_nclx_color_profile(handle, &nclx);
        if (read.code == heif_error_Ok && nclx != nullptr)
          nclx_to_srgb(picture, nclx->color_primaries, nclx->transfer_characteristics);
        if (nclx != nullptr) heif_nclx_color_profile_free(nclx);
        return;
      }
      default: break;
    }
  }
}

}  // namespace

Facts heif_facts(const std::uint8_t* data, std::size_t size, std::uint64_t file_size) {
  const Primary primary(data, size, file_size);
  const Format format = format_of(data, size);
  if (!primary.problem.empty()) return failed_facts(format, primary.problem);
  Facts facts;
  facts.format = format;
  // libheif gives the size with the rotation applied.
  facts.width = std::uint32_t(heif_image_handle_get_width(primary.handle.get()));
  facts.height = std::uint32_t(heif_image_handle_get_height(primary.handle.get()));
  const ExifBlock found = exif(primary.handle.get());
  if (found.unread) return failed_facts(format, "its Exif block lies beyond the bytes read");
  facts.orientation = found.facts.orientation;
  facts.taken = found.facts.taken;
  return facts;
}

Decoded heif_decode(const std::uint8_t* data, std::size_t size, std::uint32_t least_width,
                    std::uint32_t least_height) {
  const Primary primary(data, size, size);
  if (!primary.problem.empty()) return failed(primary.problem);
  const Handle thumbnail = covering_thumbnail(primary.handle.get(), least_width, least_height);
  const heif_image_handle* chosen = thumbnail ? thumbnail.get() : primary.handle.get();
  const int width = heif_image_handle_get_width(chosen), height = heif_image_handle_get_height(chosen);
  const bool alpha = heif_image_handle_has_alpha_channel(chosen) != 0;
  // libheif decodes to planes first, then to interleaved RGB: about 6 bytes a point, 8 with alpha.
  if (std::string problem =
          too_large(std::uint64_t(std::max(width, 0)), std::uint64_t(std::max(height, 0)), alpha ? 8 : 6);
      !problem.empty())
    return failed(problem);
  const std::unique_ptr<heif_decoding_options, decltype(&heif_decoding_options_free)> options(
      heif_decoding_options_alloc(), &heif_decoding_options_free);
  options->convert_hdr_to_8bit = 1;
  heif_image* decoded = nullptr;
  const heif_error error = heif_decode_image(
      chosen, &decoded, heif_colorspace_RGB, alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
      options.get());
  const Image image(decoded);
  if (error.code != heif_error_Ok) return failed(std::string("it is damaged (") + error.message + ")");
  int stride = 0;
  const std::uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
  Picture picture;
  picture.width = std::uint32_t(heif_image_get_width(decoded, heif_channel_interleaved));
  picture.height = std::uint32_t(heif_image_get_height(decoded, heif_channel_interleaved));
  if (plane == nullptr || picture.width == 0 || picture.height == 0) return failed("it holds no picture that can be shown");
  const std::size_t row = std::size_t(picture.width) * 3;
  picture.rgb.resize(row * picture.height);
  const bool premultiplied = heif_image_handle_is_premultiplied_alpha(chosen) != 0;
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    const std::uint8_t* from = plane + std::size_t(y) * std::size_t(stride);
    if (alpha) lay_on_white(from, picture.width, picture.rgb.data() + y * row, premultiplied);
    else std::memcpy(picture.rgb.data() + y * row, from, row);
  }
  to_srgb(picture, chosen, primary.handle.get());
  return whole(std::move(picture));
}

}  // namespace pictures
