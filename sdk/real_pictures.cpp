// The pictures of a real camera: every picture file on it, numbered from 1 in the order
// of its folders and names. Its native form is the file as the camera holds it, whatever its
// format; a JPEG transfer gives a JPEG file as it is and a JPEG made of any other picture,
// and the processed form is the picture decoded upright in sRGB.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "pictures/orientation.h"
#include "pictures/pictures.h"
#include "sdk/backend.h"
#include "sdk/card.h"
#include "sdk/card_state.h"
#include "sdk/codes.h"
#include "sdk/jpeg_encoder.h"
#include "sdk/real_camera.h"
#include "sdk/settings.h"
#include "sdk/thumbnail.h"

namespace tqsdk {
namespace {

// The EXIF block (with its thumbnail) and the frame header of a JPEG, and the boxes that
// describe a HEIF picture, lie within a file's first 64 KiB plus a little; when they do
// not, the whole file is read.
constexpr size_t head_size = 128 * 1024;

// Selector 1: 0 or 1 the camera's pictures, 2 its internal memory, which a real camera
// does not show apart (it is empty). Selector 2: -1, since a real camera has no albums.
int16_t find(const Camera& camera, int32_t selector1, int16_t selector2, int16_t number, size_t& index) {
  if (selector1 < 0 || selector1 > 2 || selector2 != -1) return BadArgError;
  const size_t count = selector1 == 2 ? 0 : camera.real->pictures().size();
  if (number < 1 || size_t(number) > count) return BadArgError;
  index = size_t(number) - 1;
  return NoErr;
}

// The camera's orientation code for an EXIF orientation (1 to 8; mirroring is ignored).
uint16_t orientation_code(int exif) {
  static constexpr uint16_t codes[9] = {0, 0, 0, 2, 2, 1, 1, 3, 3};
  return exif >= 0 && exif <= 8 ? codes[exif] : 0;
}

Stamp stamp_of_date(const pictures::DateTaken& date) {
  return {uint16_t(date.second), uint16_t(date.minute), uint16_t(date.hour),
          uint16_t(date.day),    uint16_t(date.month),  uint16_t(date.year)};
}

// What a picture is: the facts its file tells (its head read again whole when the head
// does not tell them), and the native header of the upright picture.
struct Described {
  pictures::Facts facts;
  Bytes head;
  NativeHeader header;
  uint64_t size = 0;  // of the file
};

int16_t examine(const Camera& camera, const RemoteFile& file, Described& described) {
  RemoteInfo info;
  if (const int16_t code = camera.real->info(file, info); code != NoErr) return code;
  if (const int16_t code = camera.real->fetch_head(file, head_size, described.head); code != NoErr) return code;
  described.size = info.size;
  described.facts = pictures::read_facts(described.head.data, described.head.size, info.size);
  // A head that does not tell the facts, or no date where one may lie behind the picture's data
  // (a TIFF or RAW whose Exif directory an editor moved, a WebP's Exif chunk), is read on. A
  // JPEG keeps its Exif block in front and a PNG tells no date: a card of screenshots is not
  // read whole for the "new only" look.
  const pictures::Format format = described.facts.format;
  const bool dateahead = format == pictures::Format::jpeg || format == pictures::Format::png;
  const bool told = described.facts.problem.empty() && (described.facts.taken || dateahead);
  if (!told && described.head.size < info.size) {
    if (const int16_t code = camera.real->fetch(file, false, described.head); code != NoErr) return code;
    described.facts = pictures::read_facts(described.head.data, described.head.size);
  }
  const pictures::Facts& facts = described.facts;
  if (!facts.problem.empty() || facts.width == 0 || facts.height == 0) return ImageProcessError;
  NativeHeader& header = described.header;
  header.cameratype = camera.type;
  header.orientation = orientation_code(facts.orientation);
  header.width = facts.width;
  header.height = facts.height;
  header.taken = facts.taken ? stamp_of_date(*facts.taken) : stamp_of(info.mtime);
  return NoErr;
}

// The thumbnail's source, upright and in sRGB: the camera's preview, else the file's EXIF
// thumbnail, else the picture itself decoded at a small scale.
int16_t thumbnail_source(const Camera& camera, const RemoteFile& file, const Described& described,
                         pictures::Picture& source) {
  const Box box = thumbnail_box(camera.type);
  Bytes data;
  if (camera.real->has_previews() && camera.real->fetch(file, true, data) == NoErr) {
    pictures::Decoded preview = pictures::decode(data.data, data.size, box.width, box.width);
    if (!preview.picture.rgb.empty()) {
      // A preview with an orientation of its own is turned by it as it is decoded.
      const bool turned = pictures::read_facts(data.data, data.size).orientation != 1;
      source = turned ? std::move(preview.picture)
                      : pictures::turned_upright(std::move(preview.picture), described.facts.orientation);
      return NoErr;
    }
  }
  pictures::Decoded decoded = pictures::decode_exif_thumbnail(described.head.data, described.head.size);
  if (decoded.picture.rgb.empty()) {
    if (const int16_t code = camera.real->fetch(file, false, data); code != NoErr) return code;
    decoded = pictures::decode(data.data, data.size, box.width, box.width);
  }
  if (decoded.picture.rgb.empty()) return ImageProcessError;
  source = std::move(decoded.picture);
  return NoErr;
}

// The picture's serial: the number its file's name ends its stem with (IMG_0123.JPG gives
// 123), as the simulated card's names give theirs; 0 for a name without one. With the time
// taken it tells the camera's pictures apart across sessions, where their places change.
uint32_t serial_of(const RemoteFile& file) {
  const std::string stem = file.name.substr(0, file.name.rfind('.'));
  const size_t digits = stem.find_last_not_of("0123456789") + 1;
  uint32_t serial = 0;
  for (size_t i = std::max(digits, stem.size() > 9 ? stem.size() - 9 : 0); i < stem.size(); ++i)
    serial = serial * 10 + uint32_t(stem[i] - '0');
  return serial;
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
  pictures::Picture source;
  if (thumbnail_made(camera.type, flag)) {
    if (const int16_t code = thumbnail_source(camera, file, described, source); code != NoErr) return code;
  } else {
    source = {1, 1, {0, 0, 0}};
  }
  describe(camera, described.header, {source.rgb.data(), source.width, source.height}, serial_of(file), -1, number,
           flag, info, specific);
  // The native form is the file itself.
  info.size = int32_t(std::min<uint64_t>(described.size, INT32_MAX));
  return NoErr;
}

// The whole picture, upright and in sRGB, with the header its file's facts give; a file
// damaged or cut short gives what could be decoded of it. Pictures with a side above
// `largest` are refused before they are read.
int16_t decode_upright(const Camera& camera, int32_t selector1, int16_t selector2, int16_t number, uint32_t largest,
                       NativeHeader& header, pictures::Picture& upright) {
  size_t index = 0;
  if (const int16_t code = find(camera, selector1, selector2, number, index); code != NoErr) return code;
  const RemoteFile file = camera.real->pictures()[index];
  Described described;
  if (const int16_t code = examine(camera, file, described); code != NoErr) return code;
  header = described.header;
  if (header.width > largest || header.height > largest) return ImageProcessError;
  Bytes data;
  if (const int16_t code = camera.real->fetch(file, false, data); code != NoErr) return code;
  upright = pictures::decode(data.data, data.size).picture;
  return upright.rgb.empty() ? ImageProcessError : NoErr;
}

// The native and processed forms hold the picture at the size its information gave.
int16_t decode_native(const Camera& camera, int32_t selector1, int16_t selector2, int16_t number,
                      NativeHeader& header, pictures::Picture& upright) {
  if (const int16_t code = decode_upright(camera, selector1, selector2, number, native_max_side, header, upright);
      code != NoErr)
    return code;
  return upright.width == header.width && upright.height == header.height ? NoErr : ImageProcessError;
}

int16_t real_picture(const Camera& camera, int32_t selector1, int16_t selector2, const PictInfo& info, Buffer,
                     Buffer bits) {
  NativeHeader header;
  pictures::Picture upright;
  if (const int16_t code = decode_native(camera, selector1, selector2, info.number, header, upright); code != NoErr)
    return code;
  return to_bitmap(header, upright.rgb.data(), bits);
}

// The file byte for byte, as the camera holds it.
int16_t real_native_picture(const Camera& camera, int32_t selector1, int16_t selector2, const PictInfo& info,
                            Buffer out) {
  size_t index = 0;
  if (const int16_t code = find(camera, selector1, selector2, info.number, index); code != NoErr) return code;
  Bytes data;
  if (const int16_t code = camera.real->fetch(camera.real->pictures()[index], false, data); code != NoErr)
    return code;
  // A file that changed since its information was read is not sent as the one described.
  if (data.size != uint64_t(info.size)) return ImageProcessError;
  if (data.size > out.size) return BadArgError;
  std::memcpy(out.address, data.data, data.size);
  return NoErr;
}

// A JPEG of the whole picture as decoded (a RAW developed may differ a little from the size
// its file states), which the native form's limit on its sides does not bound.
int16_t make_jpeg(const Camera& camera, int32_t selector1, int16_t selector2, int16_t number, int quality,
                  std::vector<uint8_t>& jpeg) {
  NativeHeader header;
  pictures::Picture upright;
  if (const int16_t code = decode_upright(camera, selector1, selector2, number, UINT32_MAX, header, upright);
      code != NoErr)
    return code;
  // Room for all but the grainiest pictures at once; those are encoded again at their size.
  jpeg.resize(size_t(upright.width) * upright.height * 3 / 4 + 65536);
  JpegResult made = encode_jpeg(upright.rgb.data(), upright.width, upright.height, quality, jpeg.data(), jpeg.size());
  if (made.outcome == JpegOutcome::overflow) {
    jpeg.resize(made.size);
    made = encode_jpeg(upright.rgb.data(), upright.width, upright.height, quality, jpeg.data(), jpeg.size());
  }
  if (made.outcome != JpegOutcome::done) return ImageProcessError;
  jpeg.resize(made.size);
  return NoErr;
}

// A JPEG file goes to the host byte for byte; a picture of another format as a JPEG made of
// it, kept until another is made. A buffer too small learns the size it needs.
int16_t real_picture_as_jpeg(const Camera& camera, int32_t selector1, int16_t selector2, const PictInfo& info,
                             int32_t quality, int32_t& jpegsize, Buffer, Buffer jpeg) {
  const auto encoderquality = jpeg_quality(quality);
  if (!encoderquality) return BadArgError;
  size_t index = 0;
  if (const int16_t code = find(camera, selector1, selector2, info.number, index); code != NoErr) return code;
  const RemoteFile file = camera.real->pictures()[index];
  Bytes data;
  if (const int16_t code = camera.real->fetch(file, false, data); code != NoErr) return code;
  if (pictures::sniff(data.data, data.size) != pictures::Format::jpeg) {
    RealCamera::MadeJpeg& made = camera.real->made_jpeg();
    if (made.bytes.empty() || made.quality != *encoderquality || made.file != file) {
      made = {file, *encoderquality, {}};
      if (const int16_t code = make_jpeg(camera, selector1, selector2, info.number, *encoderquality, made.bytes);
          code != NoErr)
        return code;
    }
    data = {nullptr, made.bytes.data(), made.bytes.size()};
  } else if (!pictures::read_facts(data.data, data.size).problem.empty()) {
    // A file whose header is damaged never reaches the host as a picture.
    return ImageProcessError;
  }
  if (data.size > INT32_MAX) return MemoryFullError;
  jpegsize = int32_t(data.size);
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
  const pictures::Decoded decoded = pictures::decode(jpeg.data, jpeg.size, width, height);
  const pictures::Picture& frame = decoded.picture;
  if (frame.rgb.empty()) return ImageProcessError;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      std::memcpy(rgb + (size_t(y) * width + x) * 3,
                  &frame.rgb[(size_t(y) * frame.height / height * frame.width + size_t(x) * frame.width / width) * 3],
                  3);
  return NoErr;
}

}  // namespace

const Backend real_backend = {
    .read_status = real_status,
    .read_config = real_read_config,
    .write_config = real_write_config,
    .take_picture = real_take_picture,
    .delete_picture = real_delete_picture,
    .pict_info = real_pict_info,
    .picture = real_picture,
    .native_picture = real_native_picture,
    .picture_as_jpeg = real_picture_as_jpeg,
    .preview_frame = real_preview_frame,
    .albums = false,
};

}  // namespace tqsdk
