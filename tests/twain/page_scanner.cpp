// The scanner of the tests: a SANE backend that libsane loads like any other (as "page"), with
// two devices that scan one small colour page. It reads from memory on the caller's thread:
// SANE's own test backend ends its reader thread by an asynchronous cancel that can land inside
// free() and leave the thread, and the scan waiting for it, hung for good.
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int pageWidth = 39, pageHeight = 19;  // 20 x 10 mm at 50 dots per inch
constexpr const char* modes[] = {SANE_VALUE_SCAN_MODE_GRAY, SANE_VALUE_SCAN_MODE_COLOR, nullptr};

// Device 0 also answers to the empty name, which SANE frontends use for the default device; both
// devices draw the same page.
SANE_Device devices[] = {
    {"0", "Fotivo", "test page", "virtual device"},
    {"1", "Fotivo", "test page", "virtual device"},
};
const SANE_Device* deviceList[] = {&devices[0], &devices[1], nullptr};

// Option 0 is the option count, as SANE requires; options is one past the last option, so 2.
enum Option { optionCount, optionMode, options };

// One slot per device. Its address is the SANE handle, and its state is reset on each open and
// close.
struct Scanner {
  bool open = false, colour = false, scanning = false;
  std::vector<SANE_Byte> page;
  std::size_t sent = 0;
};
std::array<Scanner, 2> scanners;

// Turns a handle back into its slot. It answers null for a pointer that is no slot, or for a slot
// that is closed, and the calls below that look handles up refuse both.
Scanner* scannerOf(SANE_Handle handle) {
  for (Scanner& scanner : scanners)
    if (&scanner == handle && scanner.open) return &scanner;
  return nullptr;
}

SANE_Parameters parametersOf(const Scanner& scanner) {
  // Bytes per line are width times channels: 117 in colour, 39 in grey. SANE_TRUE marks the single
  // frame as the last, and depth is 8 bits.
  const int channels = scanner.colour ? 3 : 1;
  return {scanner.colour ? SANE_FRAME_RGB : SANE_FRAME_GRAY, SANE_TRUE, pageWidth * channels, pageWidth,
          pageHeight, 8};
}

// Three upright bands, red, green and blue; grey scans show them as three greys.
std::vector<SANE_Byte> drawPage(bool colour) {
  static constexpr SANE_Byte bands[3][3] = {{220, 30, 30}, {30, 200, 40}, {40, 50, 210}};
  std::vector<SANE_Byte> page;
  for (int y = 0; y < pageHeight; ++y)
    for (int x = 0; x < pageWidth; ++x) {
      // x * 3 / 39 splits the 39 columns into bands at columns 0 to 12, 13 to 25 and 26 to 38.
      const SANE_Byte* rgb = bands[x * 3 / pageWidth];
      if (colour)
        page.insert(page.end(), rgb, rgb + 3);
      else
        page.push_back(SANE_Byte((rgb[0] * 3 + rgb[1] * 6 + rgb[2]) / 10));
    }
  return page;
}

// The mode option's 8 bytes hold either mode string with its terminating zero, and control_option
// copies that string out whole.
const SANE_Option_Descriptor descriptors[options] = {
    {"", SANE_TITLE_NUM_OPTIONS, SANE_DESC_NUM_OPTIONS, SANE_TYPE_INT, SANE_UNIT_NONE, sizeof(SANE_Word),
     SANE_CAP_SOFT_DETECT, SANE_CONSTRAINT_NONE, {nullptr}},
    {SANE_NAME_SCAN_MODE, SANE_TITLE_SCAN_MODE, SANE_DESC_SCAN_MODE, SANE_TYPE_STRING, SANE_UNIT_NONE, 8,
     SANE_CAP_SOFT_DETECT | SANE_CAP_SOFT_SELECT, SANE_CONSTRAINT_STRING_LIST, {.string_list = modes}},
};

}  // namespace

extern "C" {

SANE_Status sane_page_init(SANE_Int* version, SANE_Auth_Callback) {
  if (version) *version = SANE_VERSION_CODE(1, 0, 0);
  return SANE_STATUS_GOOD;
}

void sane_page_exit() {}

SANE_Status sane_page_get_devices(const SANE_Device*** list, SANE_Bool) {
  *list = deviceList;
  return SANE_STATUS_GOOD;
}

SANE_Status sane_page_open(SANE_String_Const name, SANE_Handle* handle) {
  for (std::size_t i = 0; i < scanners.size(); ++i) {
    // A name matches device i by its own name, or matches device 0 when the name is empty; any
    // other name gives SANE_STATUS_INVAL.
    if (std::strcmp(name, devices[i].name) != 0 && !(i == 0 && *name == '\0')) continue;
    // Reopening a device starts it afresh in grey with no page, even when it was already open.
    scanners[i] = Scanner{};
    scanners[i].open = true;
    *handle = &scanners[i];
    return SANE_STATUS_GOOD;
  }
  return SANE_STATUS_INVAL;
}

void sane_page_close(SANE_Handle handle) {
  if (Scanner* scanner = scannerOf(handle)) *scanner = Scanner{};
}

const SANE_Option_Descriptor* sane_page_get_option_descriptor(SANE_Handle handle, SANE_Int option) {
  return scannerOf(handle) && option >= 0 && option < options ? &descriptors[option] : nullptr;
}

SANE_Status sane_page_control_option(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value,
                                     SANE_Int* info) {
  Scanner* scanner = scannerOf(handle);
  // Options can be neither read nor changed during a scan, and every call needs a buffer to read
  // into or from.
  if (!scanner || scanner->scanning || !value) return SANE_STATUS_INVAL;
  if (info) *info = 0;
  // Option 0 may only be read; setting it falls through to SANE_STATUS_INVAL below.
  if (action == SANE_ACTION_GET_VALUE && option == optionCount) {
    *static_cast<SANE_Word*>(value) = options;
    return SANE_STATUS_GOOD;
  }
  if (option != optionMode) return SANE_STATUS_INVAL;
  if (action == SANE_ACTION_GET_VALUE) {
    std::strcpy(static_cast<char*>(value), modes[scanner->colour ? 1 : 0]);
    return SANE_STATUS_GOOD;
  }
  if (action != SANE_ACTION_SET_VALUE) return SANE_STATUS_INVAL;
  const char* mode = static_cast<const char*>(value);
  if (std::strcmp(mode, SANE_VALUE_SCAN_MODE_COLOR) != 0 && std::strcmp(mode, SANE_VALUE_SCAN_MODE_GRAY) != 0)
    return SANE_STATUS_INVAL;
  scanner->colour = std::strcmp(mode, SANE_VALUE_SCAN_MODE_COLOR) == 0;
  // Tells the frontend to reread the parameters, since bytes per line triple in colour.
  if (info) *info = SANE_INFO_RELOAD_PARAMS;
  return SANE_STATUS_GOOD;
}

SANE_Status sane_page_get_parameters(SANE_Handle handle, SANE_Parameters* parameters) {
  const Scanner* scanner = scannerOf(handle);
  if (!scanner || !parameters) return SANE_STATUS_INVAL;
  *parameters = parametersOf(*scanner);
  return SANE_STATUS_GOOD;
}

SANE_Status sane_page_start(SANE_Handle handle) {
  Scanner* scanner = scannerOf(handle);
  if (!scanner || scanner->scanning) return SANE_STATUS_INVAL;
  // Each scan redraws the page in the current mode and restarts the read position, so a scan after
  // EOF or after a cancel delivers the whole page again.
  scanner->page = drawPage(scanner->colour);
  scanner->sent = 0;
  scanner->scanning = true;
  return SANE_STATUS_GOOD;
}

SANE_Status sane_page_read(SANE_Handle handle, SANE_Byte* data, SANE_Int most, SANE_Int* length) {
  Scanner* scanner = scannerOf(handle);
  // Zeroing length first means every refusal below also reports no bytes.
  if (length) *length = 0;
  if (!scanner || !data || !length || most < 0) return SANE_STATUS_INVAL;
  // A read after a cancel, before start, or after EOF answers cancelled.
  if (!scanner->scanning) return SANE_STATUS_CANCELLED;
  if (scanner->sent == scanner->page.size()) {
    scanner->scanning = false;
    return SANE_STATUS_EOF;
  }
  // Hands out at most `most` bytes per call: a colour page of 39 x 19 x 3 = 2223 bytes, read 1000
  // at a time, comes as 1000, 1000 and 223, then EOF.
  const std::size_t count = std::min(std::size_t(most), scanner->page.size() - scanner->sent);
  std::memcpy(data, scanner->page.data() + scanner->sent, count);
  scanner->sent += count;
  *length = SANE_Int(count);
  return SANE_STATUS_GOOD;
}

void sane_page_cancel(SANE_Handle handle) {
  if (Scanner* scanner = scannerOf(handle)) scanner->scanning = false;
}

SANE_Status sane_page_set_io_mode(SANE_Handle handle, SANE_Bool nonBlocking) {
  if (!scannerOf(handle)) return SANE_STATUS_INVAL;
  // Only blocking reads are offered: asking for blocking succeeds and asking for non-blocking
  // gives unsupported.
  return nonBlocking ? SANE_STATUS_UNSUPPORTED : SANE_STATUS_GOOD;
}

SANE_Status sane_page_get_select_fd(SANE_Handle, SANE_Int*) { return SANE_STATUS_UNSUPPORTED; }

}  // extern "C"
