/*
 * Opens and closes the driver and camera sessions, keeping all session state in caller-owned
 * memory: the driver's three values and a 36-byte area written by fill_area. open_camera checks
 * the driver, area, type, port and bit rate. It then either opens a real camera, registered
 * through keep_real with its number stored in the area, or mounts the simulated card. resume
 * rebuilds a Camera from an open area for each later operation. close_camera drops any real camera
 * and zeroes the area.
 */
#include "sdk/session.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "sdk/bytes.h"
#include "sdk/card.h"
#include "sdk/codes.h"
#include "sdk/real_session.h"

namespace tqsdk {
namespace {

// The area: magic, open (1), port in use, bit rate in use, camera type, and for a real
// camera the number it is kept under; the rest zero.
constexpr uint8_t area_magic[4] = {'T', 'Q', 'S', 'A'}, real_magic[4] = {'T', 'Q', 'S', 'R'};

// Bit rates in units of 100 bit/s; 0 lets the camera choose its fastest.
constexpr int32_t bitrates[] = {96, 192, 384, 576, 1152, 2304};
constexpr int32_t fastest = 2304;

// A zeroed area matches neither magic, so it reads as closed.
bool area_real(const uint8_t* area) { return std::memcmp(area, real_magic, 4) == 0 && get32(area + 4) == 1; }

bool area_open(const uint8_t* area) {
  return (std::memcmp(area, area_magic, 4) == 0 && get32(area + 4) == 1) || area_real(area);
}

// Byte offsets: 0 magic, 4 open flag, 8 port, 12 bit rate, 16 type, 20 real-camera number (0 for
// the card); bytes 24 to 35 stay zero.
void fill_area(uint8_t* area, const Camera& camera, const uint8_t* magic, uint32_t id) {
  std::memset(area, 0, session_area_size);
  std::memcpy(area, magic, 4);
  put32(area + 4, 1);
  put32(area + 8, uint32_t(camera.port));
  put32(area + 12, uint32_t(camera.bitrate));
  put32(area + 16, uint32_t(camera.type));
  put32(area + 20, id);
}

// Where the settings of a real camera are kept: <data home>/fotivo/cameras/<model>.
std::filesystem::path settings_place(const RealCamera& real) {
  std::string name = real.model();
  // Anything other than letters, digits, '-' and '.' becomes '_', so a model "A/B 2" names the
  // directory A_B_2 and stays inside cameras.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') c = '_';
  std::error_code error;
  // The temp-directory path is computed even when data_home has a value; the error_code overload
  // keeps that call from throwing.
  return data_home().value_or(std::filesystem::temp_directory_path(error)) / "cameras" / name;
}

// Opens the real camera that the choice names; any port reaches a USB camera.
int16_t open_real(const CameraChoice& choice, const SessionRecords& records, int32_t bitrate, Camera& camera) {
  std::unique_ptr<RealCamera> real;
  // A failing open returns its code before the area is touched.
  if (const int16_t code = RealCamera::open(choice.model, choice.port, real); code != NoErr) return code;
  camera = {settings_place(*real), records.type, records.port, bitrate, real.get()};
  std::error_code error;
  // A failure to create the settings directory is ignored, and the session still opens.
  std::filesystem::create_directories(camera.card, error);
  // The raw pointer goes into camera before ownership moves to the registry, which keeps the
  // camera until close_camera calls drop_real.
  fill_area(records.area, camera, real_magic, keep_real(std::move(real)));
  return NoErr;
}

}  // namespace

int32_t camera_port() {
  const char* text = std::getenv("TQSDK_PORT");
  // Only a single digit 1 to 4 counts; an unset variable, "0" or "12" all give port 1.
  if (text == nullptr || text[0] < '1' || text[0] > '4' || text[1] != '\0') return 1;
  return text[0] - '0';
}

int16_t open_driver(int32_t type, int32_t* values) {
  if (values == nullptr) return BadArgError;
  if (!known_type(type)) return CannotHandleCameraType;
  // values[0] is the open flag, so a second open without a close gives ReOpenError.
  if (values[0] == 1) return ReOpenError;
  values[0] = 1;
  values[1] = sdk_version;
  values[2] = 0;
  return NoErr;
}

int16_t close_driver(int32_t* values) {
  if (values == nullptr) return BadArgError;
  if (values[0] != 1) return BadCloseError;
  values[0] = values[1] = values[2] = 0;
  return NoErr;
}

int16_t open_camera(const SessionRecords& records, Camera& camera) {
  if (records.area == nullptr) return BadArgError;
  if (records.driveropen != 1) return NotOpenError;
  // An open area is refused before the type and port checks, so reopening reports ReOpenError even
  // when other fields are bad.
  if (area_open(records.area)) return ReOpenError;
  if (!known_type(records.type)) return CannotHandleCameraType;
  if (records.type != records.drivertype || records.port < 0 || records.port > 4) return BadArgError;
  const auto choice = camera_choice();
  const bool real = choice && choice->kind == CameraChoice::Kind::real;
  // A real camera accepts any port from 0 to 4; the simulated one needs 0 or the port that
  // camera_port reports.
  if (!real && records.port != 0 && records.port != camera_port()) return CameraNotConnected;
  const int32_t bitrate = records.bitrate == 0 ? fastest : records.bitrate;
  // Example: bit rate 0 becomes 2304 and passes; 1000 is not in the table and gives
  // CommunicationError.
  if (std::find(std::begin(bitrates), std::end(bitrates), bitrate) == std::end(bitrates)) return CommunicationError;
  // A missing camera choice is reported only after the port and bit rate have passed.
  if (!choice) return CameraNotConnected;
  if (real) return open_real(*choice, records, bitrate, camera);
  const auto card = mount_card(*choice);
  if (!card) return CardNotFound;
  // The simulated camera records camera_port() even when the caller asked for port 0, and that
  // port goes into the area.
  camera = {*card, records.type, camera_port(), bitrate};
  fill_area(records.area, camera, area_magic, 0);
  return NoErr;
}

int16_t close_camera(const SessionRecords& records) {
  if (records.area == nullptr) return BadArgError;
  if (!area_open(records.area)) return BadCloseError;
  // The real camera's number is read from offset 20 before the area is cleared.
  if (area_real(records.area)) drop_real(get32(records.area + 20));
  std::memset(records.area, 0, session_area_size);
  return NoErr;
}

RealCamera* real_camera_of(const uint8_t* area) {
  return area_real(area) ? find_real(get32(area + 20)) : nullptr;
}

bool session_open(const uint8_t* area) { return area_open(area); }

int16_t resume(const SessionRecords& records, Camera& camera) {
  if (records.area == nullptr) return BadArgError;
  if (records.driveropen != 1 || !area_open(records.area)) return NotOpenError;
  // The type stored at open must still match the driver's type.
  if (int32_t(get32(records.area + 16)) != records.drivertype) return BadArgError;
  const int32_t port = int32_t(get32(records.area + 8)), bitrate = int32_t(get32(records.area + 12));
  if (area_real(records.area)) {
    RealCamera* real = find_real(get32(records.area + 20));
    // An area whose number is gone from the registry counts as not open.
    if (real == nullptr) return NotOpenError;
    camera = {settings_place(*real), records.drivertype, port, bitrate, real};
    return NoErr;
  }
  const auto choice = camera_choice();
  // Each resume mounts the card again from the current choice, so a choice that has changed since
  // open gives that choice's card or CardNotFound.
  const auto card = choice ? mount_card(*choice) : std::nullopt;
  if (!card) return CardNotFound;
  camera = {*card, records.drivertype, port, bitrate};
  return NoErr;
}

int16_t driver_session(const SessionRecords& records, Camera& camera) {
  if (records.driveropen != 1) return NotOpenError;
  if (!known_type(records.drivertype)) return CannotHandleCameraType;
  // Every field is reset, so the Camera has no card and no port, only the driver's type.
  camera = {};
  camera.type = records.drivertype;
  return NoErr;
}

}  // namespace tqsdk
