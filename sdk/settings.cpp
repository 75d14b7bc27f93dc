/*
 * Reads and writes a camera's status, configuration, image-processing and output-window records,
 * keeping them as keyed byte blobs in the CardState loaded from the camera's card. Reads fall back
 * to factory values for a missing key. Writes load the state, replace keys and save it, returning
 * SystemError when the save fails. write_status packs the 48-byte status and the type's own record
 * from the configuration, the store counts and a clock stamp; read_status gathers those counts
 * from the card and memory picture lists. reset_settings erases the settings keys and the preview,
 * leaving pictures and albums.
 */
#include "sdk/settings.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "sdk/albums.h"
#include "sdk/bytes.h"
#include "sdk/card.h"
#include "sdk/codes.h"
#include "sdk/preview.h"

namespace tqsdk {
namespace {

constexpr uint32_t firmware_version = 0x0102;
constexpr uint16_t battery_level = 100;

// The nine configuration values: their ranges and factory settings.
struct ConfigRange {
  // Inclusive bounds, and the value used when nothing valid is stored.
  int16_t least, most, factory;
};
constexpr ConfigRange config_ranges[config_values] = {
    {0, 2, 2},   // picture size: 640x480, 1024x768, 1600x1200
    {0, 2, 0},   // flash: automatic, on, off
    {0, 60, 5},  // minutes until the camera turns itself off, 0 never
    {0, 1, 1},   // beep
    {0, 2, 0},   // date order: month-day-year, day-month-year, year-month-day
    {0, 30, 0},  // self-timer seconds
    {0, 7, 4},   // display brightness
    {0, 7, 0},   // menu language
    {0, 1, 0},   // video out: NTSC, PAL
};
constexpr char factory_owner[] = "TQ CAMERA";

// Each type keeps its own specific record; type 101, for example, is kept under "config.101".
std::string config_key(int32_t type) { return "config." + std::to_string(type); }

// Image processing: automatic white balance on, gamma 2.2, everything else neutral.
std::vector<uint8_t> factory_image_processing() {
  std::vector<uint8_t> record(image_processing_size, 0);
  // Offset 0 is the white-balance switch and offset 4 the gamma times 100: 2.2 is stored as 220.
  put32(&record[0], 1);
  put32(&record[4], 220);
  return record;
}

// Output window: the whole of the largest picture, delivered at its own size.
std::vector<uint8_t> factory_output_window() {
  std::vector<uint8_t> record(output_window_size, 0);
  // Left and top (bytes 0 to 3) stay 0 and the window spans resolutions[2]; bytes 8 to 15 give a
  // delivered size equal to it.
  put16(&record[4], uint16_t(resolutions[2].width));
  put16(&record[6], uint16_t(resolutions[2].height));
  put32(&record[8], resolutions[2].width);
  put32(&record[12], resolutions[2].height);
  return record;
}

void put_model(uint8_t* block, int32_t type) {
  std::memset(block, 0, 12);
  // Every type other than 100 and 101 gets "TQ-C"; each name fits in the 12 zeroed bytes with
  // zeros after it.
  const std::string model = type == 100 ? "TQ-A" : type == 101 ? "TQ-B" : "TQ-C";
  std::memcpy(block, model.data(), model.size());
}

// A record kept whole on the card.
int16_t read_block(const Camera& camera, const char* key, const std::vector<uint8_t>& factory, uint8_t* record) {
  // bytes is asked for factory.size() bytes with the factory record as fallback, and all of what
  // it returns is copied, so record needs room for it.
  const auto stored = CardState::load(camera.card).bytes(key, factory.size(), factory);
  std::memcpy(record, stored.data(), stored.size());
  return NoErr;
}

int16_t write_block(const Camera& camera, const char* key, const uint8_t* record, size_t size) {
  CardState state = CardState::load(camera.card);
  state.setbytes(key, record, size);
  return state.save(camera.card) ? NoErr : SystemError;
}

}  // namespace

size_t status_specific_size(int32_t type) {
  // Types other than 100, 101 and 104 have no record, and write_status then writes nothing into
  // specific.
  return type == 100 ? 12 : type == 101 ? 60 : type == 104 ? 58 : 0;
}

size_t config_specific_size(int32_t type) {
  return type == 100 ? 66 : type == 101 ? 44 : type == 104 ? 52 : 0;
}

ConfigValues config_values_of(const CardState& state) {
  ConfigValues config{};
  // A slot falls back to its factory value when the key is absent or the stored value is out of
  // range; a stored picture size of 5 reads as 2.
  const auto stored = state.bytes("config.values", 2 * config_values);
  const bool kept = state.has("config.values");
  for (int i = 0; i < config_values; ++i) {
    const auto value = int16_t(get16(&stored[2 * i]));
    const ConfigRange& range = config_ranges[i];
    config.values[i] = kept && value >= range.least && value <= range.most ? value : range.factory;
  }
  return config;
}

// After config_values_of, values[0] is 0 to 2, within the range of indexes into resolutions.
Resolution shot_resolution(const CardState& state) { return resolutions[config_values_of(state).values[0]]; }

int16_t read_status(const Camera& camera, uint8_t* status, uint8_t* specific) {
  if (status == nullptr) return BadArgError;
  const CardState state = CardState::load(camera.card);
  const uint64_t used = used_bytes(camera.card, Store::card);
  // Free space is the capacity minus the card's used bytes, held at 0 when more is used than the
  // capacity.
  const StoreCounts counts{uint16_t(list_pictures(camera.card, Store::card).size()),
                           uint16_t(list_pictures(camera.card, Store::memory).size()),
                           uint32_t(card_capacity - std::min(used, card_capacity)), uint32_t(card_capacity),
                           uint16_t(albums_available(state)), uint16_t(album_active(state))};
  write_status(camera, state, counts, stamp_now(), status, specific);
  return NoErr;
}

void write_status(const Camera& camera, const CardState& state, const StoreCounts& counts, const Stamp& now,
                  uint8_t* status, uint8_t* specific) {
  const ConfigValues config = config_values_of(state);
  const Resolution shot = shot_resolution(state);
  const uint32_t free = counts.free;
  // The shots still fitting are the free bytes divided by one native picture at the current shot
  // size, rounded down.
  const auto remaining = uint32_t(free / native_size(shot.width, shot.height));
  const uint16_t onmemory = counts.memory;

  // These nine words fill offsets 0 to 17: the clock, the battery, a constant 1 and the
  // picture-size setting. Bytes 18 and 19 are not written.
  const uint16_t clock[] = {now.seconds, now.minutes, now.hours, now.day, now.month, now.year,
                            battery_level, 1, uint16_t(config.values[0])};
  for (int i = 0; i < 9; ++i) put16(status + 2 * i, clock[i]);
  put32(status + 20, free);
  put16(status + 24, counts.card);
  // Offsets 26 to 39: pictures in memory, albums, the active album, flash, port, bit rate and
  // whether a preview is held.
  const uint16_t more[] = {onmemory,
                           counts.albums,
                           counts.active,
                           uint16_t(config.values[1]),
                           uint16_t(camera.port),
                           uint16_t(camera.bitrate),
                           uint16_t(preview_held(state))};
  for (int i = 0; i < 7; ++i) put16(status + 26 + 2 * i, more[i]);
  put32(status + 40, counts.capacity);
  put32(status + 44, firmware_version);

  // Without a specific buffer, only the 48-byte status is written.
  if (specific == nullptr) return;
  switch (camera.type) {
    // Type 100's 12 bytes hold the firmware, the shots remaining, the battery and the flash
    // setting.
    case 100:
      put32(specific, firmware_version);
      put32(specific + 4, remaining);
      put16(specific + 8, battery_level);
      put16(specific + 10, uint16_t(config.values[1]));
      break;
    case 101:
    case 104: {
      // Shared head, then the configuration values, then the model's name.
      put32(specific, firmware_version);
      put32(specific + 4, remaining);
      put32(specific + 8, onmemory);
      const bool b = camera.type == 101;
      // For 101, 18 words start at 12 and the name at 48, ending at 60. For 104, 13 words start at
      // 20 and the name at 46, ending at 58. Both match status_specific_size.
      const size_t values = b ? 12 : 20, count = b ? 18 : 13, model = b ? 48 : 46;
      if (!b) {
        put32(specific + 12, uint32_t(counts.albums));
        // The active album passes through int16_t, so 0xFFFF is widened to 0xFFFFFFFF.
        put32(specific + 16, uint32_t(int16_t(counts.active)));
      }
      std::vector<uint16_t> fields(config.values, config.values + config_values);
      fields.push_back(battery_level);
      if (b) {
        fields.push_back(counts.albums);
        fields.push_back(counts.active);
        fields.push_back(uint16_t(preview_frames(state)));
        fields.push_back(uint16_t(preview_held(state)));
      }
      // Type 104 has 10 fields and gets 3 zeros after them; type 101 has 14 and gets 4.
      fields.resize(count, 0);
      for (size_t i = 0; i < count; ++i) put16(specific + values + 2 * i, fields[i]);
      put_model(specific + model, camera.type);
      break;
    }
    default:
      break;
  }
}

int16_t read_config(const Camera& camera, int16_t* values, uint8_t* text, uint8_t* specific) {
  if (values == nullptr || text == nullptr) return BadArgError;
  const CardState state = CardState::load(camera.card);
  const ConfigValues config = config_values_of(state);
  std::copy(config.values, config.values + config_values, values);
  // sizeof counts the terminating zero, so the factory owner ends with a zero byte.
  const std::vector<uint8_t> factory(factory_owner, factory_owner + sizeof factory_owner);
  const auto owner = state.bytes("config.text", config_text_size, factory);
  std::memcpy(text, owner.data(), config_text_size);
  // A null specific, or a type without a record, skips the record; values and text are still
  // filled.
  if (const size_t size = config_specific_size(camera.type); specific != nullptr && size != 0) {
    const auto record = state.bytes(config_key(camera.type), size);
    std::memcpy(specific, record.data(), size);
  }
  return NoErr;
}

int16_t write_config(const Camera& camera, const int16_t* values, const uint8_t* text, const uint8_t* specific) {
  if (values == nullptr || text == nullptr) return BadArgError;
  // A single out-of-range value rejects the whole write before anything is saved.
  for (int i = 0; i < config_values; ++i)
    if (values[i] < config_ranges[i].least || values[i] > config_ranges[i].most) return BadArgError;
  // The owner's name must end within its area.
  if (std::find(text, text + config_text_size, 0) == text + config_text_size) return BadArgError;

  CardState state = CardState::load(camera.card);
  uint8_t packed[2 * config_values];
  // Values are stored as 16-bit words in the layout that config_values_of reads back.
  for (int i = 0; i < config_values; ++i) put16(packed + 2 * i, uint16_t(values[i]));
  state.setbytes("config.values", packed, sizeof packed);
  // Bytes after the terminator are zeroed, so whatever the caller left past the name is not
  // stored.
  uint8_t owner[config_text_size] = {};
  std::memcpy(owner, text, std::strlen(reinterpret_cast<const char*>(text)));
  state.setbytes("config.text", owner, sizeof owner);
  // A null specific leaves the type's stored record unchanged.
  if (const size_t size = config_specific_size(camera.type); specific != nullptr && size != 0)
    state.setbytes(config_key(camera.type), specific, size);
  return state.save(camera.card) ? NoErr : SystemError;
}

int16_t read_image_processing(const Camera& camera, uint8_t* record) {
  if (record == nullptr) return BadArgError;
  return read_block(camera, "imageproc", factory_image_processing(), record);
}

int16_t write_image_processing(const Camera& camera, const uint8_t* record) {
  if (record == nullptr) return BadArgError;
  // The two switches (white balance at 0, sharpening at 12) are 0 or 1.
  if (get32(record) > 1 || get32(record + 12) > 1) return BadArgError;
  // Only the two switches are checked; the other 104 bytes are stored as given.
  return write_block(camera, "imageproc", record, image_processing_size);
}

int16_t read_output_window(const Camera& camera, uint8_t* record) {
  if (record == nullptr) return BadArgError;
  return read_block(camera, "outputwindow", factory_output_window(), record);
}

int16_t write_output_window(const Camera& camera, const uint8_t* record) {
  if (record == nullptr) return BadArgError;
  // Left, top, width and height, then the delivered width and height: a window that
  // lies within the largest picture and is delivered at a size of its own.
  const auto left = int16_t(get16(record)), top = int16_t(get16(record + 2));
  const auto width = int16_t(get16(record + 4)), height = int16_t(get16(record + 6));
  const auto outwidth = int32_t(get32(record + 8)), outheight = int32_t(get32(record + 12));
  const Resolution largest = resolutions[2];
  // left and width are summed as int before the comparison, so a window whose left edge plus width
  // passes the largest picture's width is rejected even when each part alone fits.
  if (left < 0 || top < 0 || width < 1 || height < 1 || uint32_t(left + width) > largest.width ||
      uint32_t(top + height) > largest.height || outwidth < 1 || outheight < 1 ||
      uint32_t(outwidth) > native_max_side || uint32_t(outheight) > native_max_side)
    return BadArgError;
  return write_block(camera, "outputwindow", record, output_window_size);
}

int16_t reset_settings(const Camera& camera) {
  CardState state = CardState::load(camera.card);
  // With a key erased, each read falls back to its factory value.
  for (const char* key : {"config.values", "config.text", "imageproc", "outputwindow"}) state.erase(key);
  // The records of all three types are erased, whatever this camera's type is.
  for (int32_t type : {100, 101, 104}) state.erase(config_key(type));
  clear_preview(state);
  return state.save(camera.card) ? NoErr : SystemError;
}

}  // namespace tqsdk
