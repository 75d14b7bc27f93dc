/*
 * Scans through SANE behind TWAIN-named entry points. scanSources lists devices, and the chosen
 * device's name is cached in a static and kept in a settings file under the user's configuration
 * directory. TWAIN_AcquireToFilename opens the remembered device, or the first listed one if it is
 * gone, asks for colour, reads every frame into one RGB buffer, and writes that buffer as a 24-bit
 * bitmap. In scan, the first frame sizes the buffer, and separate red, green and blue frames each
 * fill their own channel. The device is cancelled and closed before the bitmap is written, whether
 * or not scanning succeeded.
 */
#include "platform/twain/twain.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "library/atomic_file.h"
#include "library/index_file.h"
#include "library/record_writer.h"
#include "platform/twain/bitmap_file.h"
#include "platform/twain/sane_library.h"

#include <sane/saneopts.h>

namespace fotivo {
namespace {

// Where the chosen source is remembered between runs: one record with the device name.
std::string sourceFile() {
  std::filesystem::path dir;
  // XDG_CONFIG_HOME comes first, then HOME/.config; with neither, the empty path means nothing is
  // loaded or saved.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    dir = config;
  else if (const char* home = std::getenv("HOME"); home && *home)
    dir = std::filesystem::path(home) / ".config";
  else
    return {};
  return (dir / "fotivo" / "SCANNER.INI").string();
}

std::string& rememberedSource() {
  // Loaded once on first use; later choices change this cached copy through rememberSource.
  static std::string source = [] {
    std::string name;
    const std::string file = sourceFile();
    if (!file.empty()) loadsettings(file, [&](RecordReader& reader) { name = reader.readtext(); });
    return name;
  }();
  return source;
}

Problems rememberSource(const std::string& name) {
  // The cache changes before saving, so the choice holds for this run even if the file cannot be
  // written.
  rememberedSource() = name;
  const std::string file = sourceFile();
  if (file.empty()) return {};
  std::error_code error;
  // Its error is not returned; a missing directory shows up instead among writefileatomic's
  // problems.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
  return writefileatomic(file, RecordWriter().text(name).endrecord().data());
}

// Asks the device for colour where it offers a choice of mode; a device without one scans
// as it does.
void chooseColour(const SaneLibrary& sane, SANE_Handle device) {
  // SANE's option 0 is the option count, so the search starts at 1 and ends at the first null
  // descriptor.
  for (SANE_Int option = 1;; ++option) {
    const SANE_Option_Descriptor* descriptor = sane.get_option_descriptor(device, option);
    if (!descriptor) return;
    if (!descriptor->name || std::strcmp(descriptor->name, SANE_NAME_SCAN_MODE) != 0) continue;
    if (descriptor->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(descriptor->cap)) return;
    // The string option gets a buffer of its declared size, but at least the six bytes of the
    // colour mode's name with its terminating zero.
    std::string value(std::max<SANE_Int>(descriptor->size, 6), '\0');
    std::memcpy(value.data(), SANE_VALUE_SCAN_MODE_COLOR, 6);
    sane.control_option(device, option, SANE_ACTION_SET_VALUE, value.data(), nullptr);
    return;
  }
}

// One sample of a line as an 8-bit value.
std::uint8_t sample(const std::uint8_t* line, int index, int depth) {
  switch (depth) {
    // Bits run from the high bit down: index 10 reads byte 1, shifted right by 5.
    case 1: return (line[index / 8] >> (7 - index % 8)) & 1 ? 0 : 255;  // a set bit is black
    case 16: {
      std::uint16_t value;
      std::memcpy(&value, line + index * 2, 2);
      // The sample is read in native byte order and its high byte kept: 0x1234 gives 0x12.
      return std::uint8_t(value >> 8);
    }
    default: return line[index];
  }
}

// Reads one frame's data whole; lines may be unknown (-1) before the end.
bool readFrame(const SaneLibrary& sane, SANE_Handle device, std::vector<std::uint8_t>& data) {
  std::uint8_t buffer[65536];
  for (;;) {
    SANE_Int length = 0;
    const SANE_Status status = sane.read(device, buffer, sizeof buffer, &length);
    // Only EOF ends a frame well; any other status than GOOD, a cancel included, fails it.
    if (status == SANE_STATUS_EOF) return true;
    if (status != SANE_STATUS_GOOD) return false;
    data.insert(data.end(), buffer, buffer + length);
  }
}

// Scans one image into rgb (top row first); false on any failure or cancel.
bool scan(const SaneLibrary& sane, SANE_Handle device, int& width, int& height, std::vector<std::uint8_t>& rgb) {
  bool last = false;
  while (!last) {
    // Each frame begins with start, and the loop goes on until the parameters mark the last frame.
    if (sane.start(device) != SANE_STATUS_GOOD) return false;
    SANE_Parameters parameters;
    if (sane.get_parameters(device, &parameters) != SANE_STATUS_GOOD) return false;
    std::vector<std::uint8_t> data;
    if (!readFrame(sane, device, data)) return false;
    const int depth = parameters.depth;
    if (parameters.pixels_per_line <= 0 || (depth != 1 && depth != 8 && depth != 16)) return false;
    // A line must hold every sample the conversion below reads.
    const int channels = parameters.format == SANE_FRAME_RGB ? 3 : 1;
    // Bits per line rounded up to bytes: 10 RGB pixels at depth 1 need (30 + 7) / 8 = 4 bytes.
    const long long needed = (static_cast<long long>(parameters.pixels_per_line) * channels * depth + 7) / 8;
    if (parameters.bytes_per_line < needed) return false;
    // Lines are counted from the bytes read, because the parameters may not know them; a trailing
    // partial line is dropped.
    const int lines = int(data.size() / std::size_t(parameters.bytes_per_line));
    if (lines <= 0) return false;
    if (rgb.empty()) {
      width = parameters.pixels_per_line;
      height = lines;
      rgb.assign(std::size_t(width) * height * 3, 0);
    } else if (width != parameters.pixels_per_line) {
      return false;
    }
    // Later frames must have the first frame's width, and rows past its height are dropped.
    const int rows = std::min(lines, height);
    for (int y = 0; y < rows; ++y) {
      const std::uint8_t* line = data.data() + std::size_t(y) * parameters.bytes_per_line;
      std::uint8_t* out = rgb.data() + std::size_t(y) * width * 3;
      for (int x = 0; x < width; ++x) {
        switch (parameters.format) {
          case SANE_FRAME_RGB:
            for (int c = 0; c < 3; ++c) out[x * 3 + c] = sample(line, x * 3 + c, depth);
            break;
          case SANE_FRAME_GRAY: out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = sample(line, x, depth); break;
          // Single-colour frames fill one channel each and leave the others as earlier frames set
          // them.
          case SANE_FRAME_RED: out[x * 3] = sample(line, x, depth); break;
          case SANE_FRAME_GREEN: out[x * 3 + 1] = sample(line, x, depth); break;
          case SANE_FRAME_BLUE: out[x * 3 + 2] = sample(line, x, depth); break;
          default: return false;
        }
      }
    }
    last = parameters.last_frame;
  }
  return true;
}

}  // namespace

std::vector<ScanSource> scanSources() {
  std::vector<ScanSource> sources;
  const SaneLibrary* sane = saneLibrary();
  const SANE_Device** devices = nullptr;
  // SANE_FALSE asks for devices on the network as well as local ones.
  if (!sane || sane->get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices) return sources;
  for (; *devices; ++devices) {
    const SANE_Device& device = **devices;
    std::string label;
    for (const char* part : {device.vendor, device.model, device.type})
      if (part && *part) label += (label.empty() ? "" : " ") + std::string(part);
    sources.push_back({device.name, label + " (" + device.name + ")"});
  }
  return sources;
}

std::string chosenSource() { return rememberedSource(); }

}  // namespace fotivo

int TWAIN_IsAvailable() { return fotivo::saneLibrary() ? 1 : 0; }

int TWAIN_SelectImageSource(const fotivo::SourceChooser& chooser, fotivo::Problems* problems) {
  const std::vector<fotivo::ScanSource> sources = fotivo::scanSources();
  int current = -1;
  for (std::size_t i = 0; i < sources.size(); ++i)
    if (sources[i].name == fotivo::chosenSource()) current = int(i);
  const int choice = chooser(sources, current);
  // A choice outside the list returns 1 and keeps the remembered source.
  if (choice < 0 || choice >= int(sources.size())) return 1;
  fotivo::Problems kept = fotivo::rememberSource(sources[std::size_t(choice)].name);
  // Trouble saving the choice reaches only the out parameter; the selection still returns 0.
  if (problems) *problems = std::move(kept);
  return 0;
}

int TWAIN_AcquireToFilename(const std::string& path, fotivo::Problems* problems) {
  const fotivo::SaneLibrary* sane = fotivo::saneLibrary();
  if (!sane) return 1;
  std::string name = fotivo::chosenSource();
  const std::vector<fotivo::ScanSource> sources = fotivo::scanSources();
  if (sources.empty()) return 1;
  bool present = false;
  for (const auto& source : sources) present = present || source.name == name;
  // A remembered device that is no longer listed gives way to the first one found.
  if (!present) name = sources.front().name;

  SANE_Handle device = nullptr;
  if (sane->open(name.c_str(), &device) != SANE_STATUS_GOOD) return 1;
  fotivo::chooseColour(*sane, device);
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  const bool scanned = fotivo::scan(*sane, device, width, height, rgb);
  // cancel before close ends any scan left unfinished by a failure.
  sane->cancel(device);
  sane->close(device);
  if (!scanned) return 1;
  fotivo::Problems failed = fotivo::writeBitmap24(path, width, height, rgb);
  // 0 only once the bitmap is written; any earlier failure returns 1 without problems.
  if (failed.empty()) return 0;
  if (problems) *problems = std::move(failed);
  return 1;
}
