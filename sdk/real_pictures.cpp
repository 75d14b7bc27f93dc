// The pictures of a real camera: every picture file on it, numbered from 1 in the order
// of its folders and names. JPEG files reach the host as the camera holds them; other
// pictures are decoded and delivered as the simulated camera delivers its own.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "sdk/backend.h"
#include "sdk/card.h"
#include "sdk/card_state.h"
#include "sdk/codes.h"
#include "sdk/file_facts.h"
#include "sdk/jpeg_encoder.h"
#include "sdk/picture_decoder.h"
#include "sdk/real_camera.h"
#include "sdk/settings.h"
#include "sdk/thumbnail.h"

namespace tqsdk {
namespace {

// The EXIF block (with its thumbnail) and the frame header of a JPEG lie within its first
// 64 KiB plus a few segments; beyond that the whole file is read.
constexpr size_t head_size = 128 * 1024;
// Larger pictures are not decoded for a thumbnail or a live view (a JPEG still arrives
// as it is).
constexpr uint32_t largest_side = 30000;

// Selector 1: 0 or 1 the camera's pictures, 2 its internal memory, which a real camera
// does not show apart (it is empty). Selector 2: -1, since a real camera has no albums.
int16_t find(const Camera& camera, int32_t selector1, int16_t selector2, int16_t number, size_t& index) {
  if (selector1 < 0 || selector1 > 2 || selector2 != -1) return BadArgError;
  const size_t count = selector1 == 2 ? 0 : camera.real->pictures().size();
  if (number < 1 || size_t(number) > count) return BadArgError;
  index = size_t(number) - 1;
  return NoErr;
}

bool turned(uint16_t orientation) { return orientation == 1 || orientation == 3; }

// The picture in a whole file: the file itself, or the largest JPEG a TIFF-based file holds.
std::optional<Pixels> decode_whole(const Bytes& file, uint32_t largest, uint32_t least = 0) {
  const FileFacts facts = read_file_facts(file.data, file.size);
  if (facts.kind == FileKind::tiff)
    return decode_picture(file.data + facts.imageoffset, facts.imagesize, largest, least);
  return decode_picture(file.data, file.size, largest, least);
}

// What a picture is: its header facts (the file's head read again whole when its frame
// header lies further in) and the time it was taken.
struct Described {
  FileFacts facts;
  Bytes head;
  NativeHeader header;  // the upright picture's size, orientation and time
};

int16_t examine(const Camera& camera, const RemoteFile& file, Described& described) {
  RemoteInfo info;
  if (const int16_t code = camera.real->info(file, info); code != NoErr) return code;
  if (const int16_t code = camera.real->fetch_head(file, head_size, described.head); code != NoErr) return code;
  described.facts = read_file_facts(described.head.data, described.head.size);
  if (described.facts.width == 0 && described.head.size < info.size) {
    if (const int16_t code = camera.real->fetch(file, false, described.head); code != NoErr) return code;
    described.facts = read_file_facts(described.head.data, described.head.size);
  }
  const FileFacts& facts = described.facts;
  if (facts.kind == FileKind::other || facts.width == 0 || facts.height == 0) return ImageProcessError;
  NativeHeader& header = described.header;
  header.cameratype = camera.type;
  header.orientation = facts.orientation;
  header.width = turned(facts.orientation) ? facts.height : facts.width;
  header.height = turned(facts.orientation) ? facts.width : facts.height;
  header.taken = facts.taken ? *facts.taken : stamp_of(info.mtime);
  return NoErr;
}

// The thumbnail's source, upright: the camera's preview, else the EXIF thumbnail, else
// the picture itself decoded at a small scale.
int16_t thumbnail_source(const Camera& camera, const RemoteFile& file, const Described& described, Pixels& source) {
  const Box box = thumbnail_box(camera.type);
  std::optional<Pixels> decoded;
  Bytes data;
  if (camera.real->has_previews() && camera.real->fetch(file, true, data) == NoErr)
    decoded = decode_picture(data.data, data.size, largest_side, box.width);
  if (!decoded && described.facts.thumbsize != 0)
    decoded = decode_picture(described.head.data + described.facts.thumboffset, described.facts.thumbsize,
                             largest_side, box.width);
  if (!decoded) {
    if (const int16_t code = camera.real->fetch(file, false, data); code != NoErr) return code;
    decoded = decode_whole(data, largest_side, box.width);
  }
  if (!decoded) return ImageProcessError;
  source = turn_upright(std::move(*decoded), described.facts.orientation);
  return NoErr;
}

int16_t real_pict_info(const Camera& camera, int32_t selector1, int16_t selector2, int16_t number, int32_t flag,
                       PictInfo& info, uint8_t* specific) {
  if (!flag_valid(flag, info)) return BadArgError;
  size_t index = 0;
  if (const int16_t code = find(camera, selector1, selector2, number, index); code != NoErr) return code;
  const RemoteFile file = camera.real->pictures()[index];
  Described described;
  if (const int16_t code = examine(camera, file, described); code != NoErr) return code;
  // Only a thumbnail that is asked for, or that the type's record summarises, is made.
  Pixels source;
  if (flag == 1 || has_specific(camera.type)) {
    if (const int16_t code = thumbnail_source(camera, file, described, source); code != NoErr) return code;
  } else {
    source = {1, 1, {0, 0, 0}};
  }
  describe(camera, described.header, {source.rgb.data(), source.width, source.height}, uint32_t(number), -1, number,
           flag, info, specific);
  return NoErr;
}

// The picture decoded and turned upright, as the native form holds it.
int16_t decode_upright(const Camera& camera, int32_t selector1, int16_t selector2, int16_t number,
                       NativeHeader& header, Pixels& upright) {
  size_t index = 0;
  if (const int16_t code = find(camera, selector1, selector2, number, index); code != NoErr) return code;
  const RemoteFile file = camera.real->pictures()[index];
  Described described;
  if (const int16_t code = examine(camera, file, described); code != NoErr) return code;
  header = described.header;
  if (header.width > native_max_side || header.height > native_max_side) return ImageProcessError;
  Bytes data;
  if (const int16_t code = camera.real->fetch(file, false, data); code != NoErr) return code;
  auto decoded = decode_whole(data, native_max_side);
  if (!decoded) return ImageProcessError;
  upright = turn_upright(std::move(*decoded), header.orientation);
  if (upright.width != header.width || upright.height != header.height) return ImageProcessError;
  return NoErr;
}

int16_t real_picture(const Camera& camera, int32_t selector1, int16_t selector2, const PictInfo& info, Buffer,
                     Buffer bits) {
  NativeHeader header;
  Pixels upright;
  if (const int16_t code = decode_upright(camera, selector1, selector2, info.number, header, upright); code != NoErr)
    return code;
  return to_bitmap(header, upright.rgb.data(), bits);
}

int16_t real_native_picture(const Camera& camera, int32_t selector1, int16_t selector2, const PictInfo& info,
                            Buffer out) {
  NativeHeader header;
  Pixels upright;
  if (const int16_t code = decode_upright(camera, selector1, selector2, info.number, header, upright); code != NoErr)
    return code;
  if (native_size(header.width, header.height) > out.size) return BadArgError;
  write_native_header(header, out.address);
  std::memcpy(out.address + native_header_size, upright.rgb.data(), upright.rgb.size());
  return NoErr;
}

// A JPEG file goes to the host byte for byte; a buffer too small learns the file's size
// before anything is read.
int16_t real_picture_as_jpeg(const Camera& camera, int32_t selector1, int16_t selector2, const PictInfo& info,
                             int32_t quality, int32_t& jpegsize, Buffer, Buffer jpeg) {
  const auto encoderquality = jpeg_quality(quality);
  if (!encoderquality) return BadArgError;
  size_t index = 0;
  if (const int16_t code = find(camera, selector1, selector2, info.number, index); code != NoErr) return code;
  const RemoteFile file = camera.real->pictures()[index];
  if (!is_jpeg_name(file.name)) {
    NativeHeader header;
    Pixels upright;
    if (const int16_t code = decode_upright(camera, selector1, selector2, info.number, header, upright); code != NoErr)
      return code;
    return to_jpeg(header, upright.rgb.data(), *encoderquality, jpegsize, jpeg);
  }
  RemoteInfo remote;
  if (const int16_t code = camera.real->info(file, remote); code != NoErr) return code;
  if (remote.size > INT32_MAX) return MemoryFullError;
  if (remote.size > jpeg.size) {
    jpegsize = int32_t(remote.size);
    return MemoryFullError;
  }
  Bytes data;
  if (const int16_t code = camera.real->fetch(file, false, data); code != NoErr) return code;
  // A file whose header is damaged never reaches the host as a picture.
  const FileFacts facts = read_file_facts(data.data, data.size);
  if (facts.kind != FileKind::jpeg || facts.width == 0 || facts.height == 0) return ImageProcessError;
  jpegsize = int32_t(std::min<size_t>(data.size, INT32_MAX));
  if (data.size > jpeg.size) return MemoryFullError;
  std::memcpy(jpeg.address, data.data, data.size);
  return NoErr;
}

int16_t real_take_picture(const Camera& camera, int32_t selector, int32_t flag, PictInfo& info, uint8_t* specific) {
  if (selector < 0 || selector > 2 || !flag_valid(flag, info)) return BadArgError;
  if (const int16_t code = camera.real->capture(); code != NoErr) return code;
  return real_pict_info(camera, 1, -1, int16_t(camera.real->pictures().size()), flag, info, specific);
}

int16_t real_delete_picture(const Camera& camera, int32_t selector1, int16_t selector2, int16_t number) {
  // -1 deletes every picture.
  if (number == -1) {
    if (selector1 < 0 || selector1 > 2 || selector2 != -1) return BadArgError;
    while (selector1 != 2 && !camera.real->pictures().empty())
      if (const int16_t code = camera.real->remove(0); code != NoErr) return code;
    return NoErr;
  }
  size_t index = 0;
  if (const int16_t code = find(camera, selector1, selector2, number, index); code != NoErr) return code;
  return camera.real->remove(index);
}

int16_t real_status(const Camera& camera, uint8_t* status, uint8_t* specific) {
  if (status == nullptr) return BadArgError;
  const auto count = uint16_t(std::min<size_t>(camera.real->pictures().size(), INT16_MAX));
  const auto clock = camera.real->clock();
  write_status(camera, CardState::load(camera.card), {count, 0, 0, 0, 0, uint16_t(-1)},
               clock ? stamp_of(*clock) : stamp_now(), status, specific);
  return NoErr;
}

// The owner's name is the camera's own where it has one; the rest is kept by the library.
int16_t real_read_config(const Camera& camera, int16_t* values, uint8_t* text, uint8_t* specific) {
  if (const int16_t code = read_config(camera, values, text, specific); code != NoErr) return code;
  if (const auto owner = camera.real->owner()) {
    std::memset(text, 0, config_text_size);
    std::memcpy(text, owner->data(), std::min(owner->size(), config_text_size - 1));
  }
  return NoErr;
}

int16_t real_write_config(const Camera& camera, const int16_t* values, const uint8_t* text, const uint8_t* specific) {
  if (const int16_t code = write_config(camera, values, text, specific); code != NoErr) return code;
  camera.real->set_owner(reinterpret_cast<const char*>(text));
  return NoErr;
}

// The camera's live view, scaled to fill the frame.
int16_t real_preview_frame(const Camera& camera, uint32_t width, uint32_t height, uint8_t* rgb) {
  Bytes jpeg;
  if (const int16_t code = camera.real->capture_preview(jpeg); code != NoErr) return code;
  const auto frame = decode_picture(jpeg.data, jpeg.size, largest_side, std::max(width, height));
  if (!frame) return ImageProcessError;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      std::memcpy(rgb + (size_t(y) * width + x) * 3,
                  &frame->rgb[(size_t(y) * frame->height / height * frame->width + size_t(x) * frame->width / width) * 3],
                  3);
  return NoErr;
}

}  // namespace

const Backend real_backend = {
    real_status, real_read_config, real_write_config, real_take_picture, real_delete_picture, real_pict_info, real_picture,
    real_native_picture, real_picture_as_jpeg, real_preview_frame, false,
};

}  // namespace tqsdk
