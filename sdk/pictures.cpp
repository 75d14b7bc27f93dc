/*
 * Carries out the SDK's picture calls for a camera whose card and internal memory are directories
 * of native-format files. A picture is named by a store selector, an album selector and a 1-based
 * number in the store's listing; select and find resolve these to a file. The calls then describe
 * that file, fetch it into the caller's first buffer to convert it into a bitmap or JPEG, or
 * change a store by writing, removing or renaming files. Album membership lives in CardState,
 * which each changing call loads, updates and saves back. Results are int16 codes, with NoErr for
 * success.
 */
#include "sdk/pictures.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "sdk/albums.h"
#include "sdk/bytes.h"
#include "sdk/card.h"
#include "sdk/codes.h"
#include "sdk/jpeg_encoder.h"
#include "sdk/scene.h"
#include "sdk/settings.h"
#include "sdk/thumbnail.h"

namespace tqsdk {
namespace fs = std::filesystem;
namespace {

// Byte size of a 96 by 64 RGB thumbnail; describe draws into a stack array of this size.
constexpr size_t largest_thumbnail = 96 * 64 * 3;

// The first selector names the store: 0 (the camera's choice) and 1 the card, 2 the
// internal memory.
std::optional<Store> store_of(int32_t selector1) {
  if (selector1 == 0 || selector1 == 1) return Store::card;
  if (selector1 == 2) return Store::memory;
  return std::nullopt;
}

// The resolved store and its pictures in listing order, narrowed to one album when one is chosen.
struct Selection {
  Store store;
  std::vector<PictureFile> pictures;
};

// The pictures that the selectors name: a store, then all its pictures (-1) or those
// of one of the camera's albums.
int16_t select(const Camera& camera, const CardState& state, int32_t selector1, int16_t selector2,
               Selection& selection) {
  const auto store = store_of(selector1);
  // selector2 must be -1 (every picture) or an album index below albums_available. Any other
  // value, or an unknown store, gives BadArgError.
  if (!store || selector2 < -1 || selector2 >= albums_available(state)) return BadArgError;
  selection.store = *store;
  selection.pictures = list_pictures(camera.card, *store);
  // erase_if keeps the listing order, so a number counts positions within the album. For example,
  // number 2 of album 0 is that album's second picture in the listing.
  if (selector2 >= 0)
    std::erase_if(selection.pictures,
                  [&](const PictureFile& p) { return album_of(state, p.serial) != selector2; });
  return NoErr;
}

struct Found {
  fs::path file;
  PictureFile picture;
};

int16_t find(const Camera& camera, const CardState& state, int32_t selector1, int16_t selector2, int16_t number,
             Found& found) {
  Selection selection;
  if (const int16_t code = select(camera, state, selector1, selector2, selection); code != NoErr) return code;
  // Numbers are 1-based: with 3 pictures, number 3 is index 2, while 0 and 4 are refused.
  if (number < 1 || size_t(number) > selection.pictures.size()) return BadArgError;
  found.picture = selection.pictures[size_t(number) - 1];
  found.file = store_dir(camera.card, selection.store) / found.picture.name;
  return NoErr;
}

// Matches either way round, so 480x640 finds a 640x480 entry. A size that matches nothing gives
// -1, which the record stores as 0xFFFF.
int16_t resolution_class(uint32_t width, uint32_t height) {
  for (int16_t i = 0; i < int16_t(std::size(resolutions)); ++i)
    if ((resolutions[i].width == width && resolutions[i].height == height) ||
        (resolutions[i].width == height && resolutions[i].height == width))
      return i;
  return -1;
}

void fill_specific(const Camera& camera, const PictInfo& info, const ThumbnailPlan& plan, const uint8_t* thumb,
                   uint8_t* specific) {
  // pictinfo_specific_size gives 0 for types other than 100, 101 and 104, and those get no record.
  const size_t size = pictinfo_specific_size(camera.type);
  if (specific == nullptr || size == 0) return;
  // Zeroing first leaves every byte that is not written at 0, such as the four bytes at 40 in a
  // type 101 record.
  std::memset(specific, 0, size);
  put32(specific, uint32_t(info.serial));
  // An album of -1 is stored as 0xFFFFFFFF.
  put32(specific + 4, uint32_t(int32_t(info.album)));
  if (camera.type == 100) {
    put16(specific + 8, uint16_t(info.cameratype));
    put32(specific + 12, info.orientation);
    return;
  }
  put32(specific + 8, uint32_t(info.width));
  put32(specific + 12, uint32_t(info.height));
  put32(specific + 16, uint32_t(info.size));
  put32(specific + 20, uint32_t(int32_t(info.cameratype)));
  put32(specific + 24, uint32_t(info.working));
  put16(specific + 28, uint16_t(resolution_class(uint32_t(info.width), uint32_t(info.height))));
  // The time of day in seconds: 13:05:09 gives 46800 + 300 + 9 = 47109.
  put32(specific + 32, uint32_t(info.taken.hours) * 3600 + info.taken.minutes * 60u + info.taken.seconds);
  put32(specific + 36, info.orientation);
  put32(specific + 40 + (camera.type == 101 ? 4 : 0), plan.columns);
  put32(specific + 44 + (camera.type == 101 ? 4 : 0), plan.rows);
  // Colour summary of the thumbnail: B the mean red, green and blue, C an eight-step
  // histogram of each.
  uint32_t sums[3] = {0, 0, 0}, histogram[3][8] = {};
  const uint32_t points = plan.columns * plan.rows;
  for (uint32_t i = 0; i < points; ++i)
    for (int c = 0; c < 3; ++c) {
      // The thumbnail is stored blue-green-red, so c = 0 reads byte 2 and c runs red, green, blue.
      // v >> 5 picks the step: 0 to 31 fall in step 0, 200 in step 6, and 224 to 255 in step 7.
      const uint8_t v = thumb[3 * i + 2 - c];
      sums[c] += v;
      ++histogram[c][v >> 5];
    }
  // The stem of the serial's picture name; its first 9 bytes go into the record.
  const std::string name = fs::path(picture_name(uint32_t(info.serial))).stem().string();
  if (camera.type == 101) {
    // Type 101 records one mean for each colour.
    for (int c = 0; c < 3; ++c) put16(specific + 52 + 2 * c, uint16_t(points ? sums[c] / points : 0));
    std::memcpy(specific + 58, name.c_str(), 9);
  } else {
    // The other types record a single mean of all three colours, with 2 points and sums 100, 200
    // and 300 giving 600 / 6 = 100. After it come 24 histogram words from offset 56 up to the name
    // at 152.
    put16(specific + 48, uint16_t(points ? (sums[0] + sums[1] + sums[2]) / (3 * points) : 0));
    for (int c = 0; c < 3; ++c)
      for (int b = 0; b < 8; ++b) put32(specific + 56 + 4 * (8 * c + b), histogram[c][b]);
    std::memcpy(specific + 152, name.c_str(), 9);
  }
}

}  // namespace

void describe(const Camera& camera, const NativeHeader& header, const Thumbnail& source, uint32_t serial,
              int16_t album, int16_t number, int32_t flag, PictInfo& info, uint8_t* specific) {
  // The plan is taken from the stored sides and orientation, and it sets the thumbnail's size, its
  // width and height fields, and the columns and rows that fill_specific summarises.
  const ThumbnailPlan plan = plan_thumbnail(header.width, header.height, header.orientation,
                                            thumbnail_box(camera.type), has_specific(camera.type));
  // Drawn only where it is asked for or summarised: a listing of a whole card needs neither.
  uint8_t thumb[largest_thumbnail];
  if (thumbnail_made(camera.type, flag)) draw_thumbnail(source.rgb, source.width, source.height, plan, thumb);
  // flag_valid has already ensured that info.thumbnail is set whenever flag is 1.
  if (flag == 1) std::memcpy(info.thumbnail, thumb, plan.bytes());
  info.number = number;
  info.thumbwidth = plan.widthfield;
  info.thumbheight = plan.heightfield;
  info.width = int32_t(header.width);
  info.height = int32_t(header.height);
  // Clamped so that the 64-bit size cannot wrap in the 32-bit field.
  info.size = int32_t(std::min<uint64_t>(native_size(header.width, header.height), INT32_MAX));
  // A real camera works in its own memory: its transfers need no working buffer.
  info.working = camera.real ? 0 : int32_t(std::min<uint64_t>(working_size(header.width, header.height), INT32_MAX));
  info.serial = int32_t(serial);
  info.taken = header.taken;
  info.album = album;
  info.orientation = int16_t(header.orientation);
  info.cameratype = int16_t(header.cameratype);
  fill_specific(camera, info, plan, thumb, specific);
}

namespace {

// Reads a picture of the card whole into memory.
int16_t load(const fs::path& file, std::vector<uint8_t>& data, NativeHeader& header) {
  // The read is limited to the native size of the largest allowed picture. read_native_header
  // accepts bytes that follow the picture.
  auto read = read_file(file, native_size(native_max_side, native_max_side));
  if (!read) return SystemError;
  const auto parsed = read_native_header(read->data(), read->size());
  // A read failure is a SystemError, while an inconsistent or short header is an
  // ImageProcessError.
  if (!parsed) return ImageProcessError;
  data = std::move(*read);
  header = *parsed;
  return NoErr;
}

// Fetches a picture of the card into the caller's first buffer, as the camera sends it: the
// header and the picture it describes, as the listing took them; bytes after it are not sent.
int16_t fetch(const Found& found, Buffer working, NativeHeader& header) {
  uint8_t head[native_header_size];
  // Only the header is read first: it gives the picture's size, so a buffer that is too small is
  // refused before anything is written into it.
  const auto got = read_file_start(found.file, head, sizeof head);
  if (!got) return SystemError;
  // A short read cannot be a header.
  const auto described = *got == sizeof head ? parse_native_header(head) : std::nullopt;
  if (!described) return ImageProcessError;
  const uint64_t size = native_size(described->width, described->height);
  if (size > working.size) return BadArgError;
  // Exactly the described size is read, so trailing bytes in the file never reach the buffer.
  const auto read = read_file_start(found.file, working.address, size);
  if (!read) return SystemError;
  // Read again from what arrived: the file may have changed in between.
  const auto parsed = read_native_header(working.address, size_t(*read));
  if (!parsed) return ImageProcessError;
  header = *parsed;
  return NoErr;
}

// Fetches the picture that the selectors and the number name into the first buffer.
int16_t fetch_selected(const Camera& camera, int32_t selector1, int16_t selector2, int16_t number, Buffer working,
                       NativeHeader& header) {
  Found found;
  if (const int16_t code = find(camera, CardState::load(camera.card), selector1, selector2, number, found);
      code != NoErr)
    return code;
  return fetch(found, working, header);
}

std::optional<NativeHeader> parse(Buffer data) {
  // The caller's 64-bit size is clamped so that it fits size_t where size_t is narrower.
  return read_native_header(data.address, size_t(std::min<uint64_t>(data.size, SIZE_MAX)));
}

// Renames `from` to `to` unless `to` is there: 0, or the error number (EEXIST).
int move_without_replacing(const fs::path& from, const fs::path& to) {
  // RENAME_NOREPLACE fails with EEXIST instead of overwriting. EINVAL or ENOSYS mean this kind of
  // rename is not available there.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without that kind of rename: look first.
  std::error_code error;
  // A failing existence check is reported as EIO.
  if (fs::exists(to, error) || error) return error ? EIO : EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool flag_valid(int32_t flag, const PictInfo& info) {
  // Flag 0 asks for no thumbnail, and 1 asks for one, which needs info.thumbnail to be set. Any
  // other flag is refused.
  return (flag == 0 || flag == 1) && (flag == 0 || info.thumbnail != nullptr);
}

int16_t to_bitmap(const NativeHeader& header, const uint8_t* rgb, Buffer bits) {
  // The bitmap is written only after the buffer is known to hold it all.
  if (bitmap_size(header.width, header.height) > bits.size) return BadArgError;
  native_to_bitmap(rgb, header.width, header.height, bits.address);
  return NoErr;
}

int16_t to_jpeg(const NativeHeader& header, const uint8_t* rgb, int quality, int32_t& jpegsize, Buffer jpeg) {
  const JpegResult result = encode_jpeg(rgb, header.width, header.height, quality,
                                        jpeg.address, size_t(std::min<uint64_t>(jpeg.size, SIZE_MAX)));
  // After a failure only ImageProcessError is returned. Any other outcome than done still sets
  // jpegsize and returns MemoryFullError.
  if (result.outcome == JpegOutcome::failed) return ImageProcessError;
  jpegsize = int32_t(std::min<size_t>(result.size, INT32_MAX));
  return result.outcome == JpegOutcome::done ? NoErr : MemoryFullError;
}

size_t pictinfo_specific_size(int32_t type) {
  return type == 100 ? 16 : type == 101 ? 67 : type == 104 ? 161 : 0;
}

int16_t store_shot(const Camera& camera, CardState& state, int32_t selector, int32_t flag, uint32_t seed,
                   PictInfo& info, uint8_t* specific) {
  const auto store = store_of(selector);
  if (!store || !flag_valid(flag, info)) return BadArgError;
  const Resolution shot = shot_resolution(state);
  const auto serial = next_serial(camera.card);
  // No free serial, or a new native picture that would take the store past its capacity, gives
  // MemoryFullError before anything is written.
  if (!serial || used_bytes(camera.card, *store) + native_size(shot.width, shot.height) > capacity_of(*store))
    return MemoryFullError;

  // A shot is always stored level, with orientation 0.
  const NativeHeader header{camera.type, shot.width, shot.height, 0, stamp_now()};
  std::vector<uint8_t> rgb(size_t(shot.width) * shot.height * 3);
  render_scene(seed, shot.width, shot.height, rgb.data());
  if (!write_picture(store_dir(camera.card, *store) / picture_name(*serial), header, rgb.data()))
    return SystemError;
  // Only card pictures join the active album; pictures in memory keep -1.
  const int16_t album = *store == Store::card ? album_active(state) : int16_t(-1);
  if (album >= 0) {
    set_album_of(state, *serial, album);
    if (!state.save(camera.card)) return SystemError;
  }
  // The store is listed again after writing, so the number given is the new picture's position
  // among all of the store's pictures.
  const auto pictures = list_pictures(camera.card, *store);
  const auto at = std::find_if(pictures.begin(), pictures.end(),
                               [&](const PictureFile& p) { return p.serial == *serial; });
  describe(camera, header, {rgb.data(), header.width, header.height}, *serial, album, int16_t(at - pictures.begin() + 1), flag, info, specific);
  return NoErr;
}

int16_t take_picture(const Camera& camera, int32_t selector, int32_t flag, PictInfo& info, uint8_t* specific) {
  CardState state = CardState::load(camera.card);
  // The scene's seed is the serial available at this point; without one the seed is 0.
  const auto serial = next_serial(camera.card);
  return store_shot(camera, state, selector, flag, serial.value_or(0), info, specific);
}

int16_t delete_picture(const Camera& camera, int32_t selector1, int16_t selector2, int16_t number) {
  CardState state = CardState::load(camera.card);
  Selection selection;
  if (const int16_t code = select(camera, state, selector1, selector2, selection); code != NoErr) return code;
  // -1 deletes every picture of the selection.
  if (number != -1 && (number < 1 || size_t(number) > selection.pictures.size())) return BadArgError;
  std::vector<PictureFile> doomed = selection.pictures;
  if (number != -1) doomed = {selection.pictures[size_t(number) - 1]};
  for (const PictureFile& picture : doomed) {
    std::error_code error;
    // fs::remove also returns false when the file does not exist, and that counts as a SystemError
    // too.
    if (!fs::remove(store_dir(camera.card, selection.store) / picture.name, error)) return SystemError;
    set_album_of(state, picture.serial, -1);
  }
  // Album entries are cleared for each removed file and saved once, at the end.
  return state.save(camera.card) ? NoErr : SystemError;
}

int16_t copy_memory_to_card(const Camera& camera, int16_t first, int16_t count) {
  const auto pictures = list_pictures(camera.card, Store::memory);
  // From picture `first` of the memory, `count` pictures or (-1) all that follow.
  if (first < 1 || size_t(first) > pictures.size()) return BadArgError;
  // For example, with 5 pictures and first 4, rest is 2: a count of 2 is accepted and 3 is
  // refused.
  const size_t rest = pictures.size() - size_t(first) + 1;
  if (count != -1 && (count < 1 || size_t(count) > rest)) return BadArgError;
  const size_t moving = count == -1 ? rest : size_t(count);

  // The files' total size is checked against the card before any of them moves, so an overflow
  // moves nothing.
  uint64_t bytes = 0;
  for (size_t i = 0; i < moving; ++i) {
    std::error_code error;
    bytes += fs::file_size(store_dir(camera.card, Store::memory) / pictures[size_t(first) - 1 + i].name, error);
    if (error) return SystemError;
  }
  if (used_bytes(camera.card, Store::card) + bytes > card_capacity) return MemoryFullError;
  for (size_t i = 0; i < moving; ++i) {
    const fs::path from = store_dir(camera.card, Store::memory) / pictures[size_t(first) - 1 + i].name;
    // A card picture with the same number stays: the moved one takes the next free number.
    int result = move_without_replacing(from, store_dir(camera.card, Store::card) / from.filename());
    if (result == EEXIST) {
      const auto serial = next_serial(camera.card);
      if (!serial) return MemoryFullError;
      result = move_without_replacing(from, store_dir(camera.card, Store::card) / picture_name(*serial));
    }
    // Moving stops at the first failure; pictures moved before it stay on the card.
    if (result != 0) return SystemError;
  }
  return NoErr;
}

int16_t camera_pict_info(const Camera& camera, int32_t selector1, int16_t selector2, int16_t number, int32_t flag,
                         PictInfo& info, uint8_t* specific) {
  // The flag is checked before any file is touched.
  if (!flag_valid(flag, info)) return BadArgError;
  const CardState state = CardState::load(camera.card);
  Found found;
  if (const int16_t code = find(camera, state, selector1, selector2, number, found); code != NoErr) return code;
  std::vector<uint8_t> data;
  NativeHeader header;
  if (const int16_t code = load(found.file, data, header); code != NoErr) return code;
  // The thumbnail is drawn from the raw picture just after the header in the loaded data.
  describe(camera, header, {data.data() + native_header_size, header.width, header.height}, found.picture.serial,
           album_of(state, found.picture.serial), number, flag, info, specific);
  return NoErr;
}

int16_t native_pict_info(const Camera& camera, Buffer data, int32_t flag, PictInfo& info, uint8_t* specific) {
  if (!flag_valid(flag, info)) return BadArgError;
  const auto header = parse(data);
  if (!header) return ImageProcessError;
  // Caller's data belongs to no store, so serial 0, album -1 and number 0 describe it.
  describe(camera, *header, {data.address + native_header_size, header->width, header->height}, 0, -1, 0, flag, info,
           specific);
  return NoErr;
}

int16_t native_camera_type(Buffer data, int32_t& type) {
  const auto header = parse(data);
  if (!header) return ImageProcessError;
  type = header->cameratype;
  return NoErr;
}

int16_t camera_picture(const Camera& camera, int32_t selector1, int16_t selector2, const PictInfo& info,
                       Buffer working, Buffer bits) {
  NativeHeader header;
  if (const int16_t code = fetch_selected(camera, selector1, selector2, info.number, working, header); code != NoErr)
    return code;
  // The raw picture follows the fetched header in the working buffer, and it is converted from
  // there into `bits`.
  return to_bitmap(header, working.address + native_header_size, bits);
}

int16_t native_picture(const Camera& camera, int32_t selector1, int16_t selector2, const PictInfo& info, Buffer out) {
  NativeHeader header;
  // The native form stays in `out` as it was fetched; the header is not needed here.
  return fetch_selected(camera, selector1, selector2, info.number, out, header);
}

int16_t process_native(Buffer data, Buffer bits) {
  const auto header = parse(data);
  if (!header) return ImageProcessError;
  return to_bitmap(*header, data.address + native_header_size, bits);
}

int16_t camera_picture_as_jpeg(const Camera& camera, int32_t selector1, int16_t selector2, const PictInfo& info,
                               int32_t quality, int32_t& jpegsize, Buffer working, Buffer jpeg) {
  // The quality is checked before anything is fetched, so a bad value costs no file access.
  const auto encoderquality = jpeg_quality(quality);
  if (!encoderquality) return BadArgError;
  NativeHeader header;
  if (const int16_t code = fetch_selected(camera, selector1, selector2, info.number, working, header); code != NoErr)
    return code;
  return to_jpeg(header, working.address + native_header_size, *encoderquality, jpegsize, jpeg);
}

int16_t process_native_as_jpeg(int32_t quality, int32_t& jpegsize, Buffer data, Buffer jpeg) {
  const auto encoderquality = jpeg_quality(quality);
  if (!encoderquality) return BadArgError;
  const auto header = parse(data);
  if (!header) return ImageProcessError;
  return to_jpeg(*header, data.address + native_header_size, *encoderquality, jpegsize, jpeg);
}

}  // namespace tqsdk
