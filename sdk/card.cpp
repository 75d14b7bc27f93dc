/*
 * Keeps the simulated camera's card as plain files. It finds or builds the card directory, lists
 * and numbers the native pictures of the card and MEMORY stores, and writes pictures through a
 * temporary file and a rename. It reads files without waiting on pipes or devices. serial_of,
 * next_serial and picture_name share one naming rule: five digits, serials 1 to 99999. The sample
 * card is generated once, through shoot, which renders a scene and hands it to write_picture.
 */
#include "sdk/card.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

#include "sdk/scene.h"

namespace tqsdk {
namespace fs = std::filesystem;
namespace {

// Only 12-character names such as "PIC00017.TQN" count (serial 17); other files in the directory
// are ignored.
std::optional<uint32_t> serial_of(const std::string& name) {
  // PIC + five digits + .TQN
  if (name.size() != 12 || name.compare(0, 3, "PIC") != 0 || name.compare(8, 4, ".TQN") != 0)
    return std::nullopt;
  uint32_t serial = 0;
  for (size_t i = 3; i < 8; ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    serial = serial * 10 + uint32_t(name[i] - '0');
  }
  // "PIC00000.TQN" is rejected, so every serial is at least 1.
  return serial == 0 ? std::nullopt : std::optional(serial);
}


// The pictures a new card holds: both kinds of upright picture among them.
constexpr Shot samples[] = {
    {1600, 1200, 0}, {1024, 768, 0}, {768, 1024, 1}, {640, 480, 0}, {480, 640, 3},
};

// Writes the five samples as type 104 with serials 1 to 5, dated days apart. Serial 1 is 5 − 1 + 1
// = 5 days old and serial 5 is one day old. False at the first failure.
bool fill_new_card(const fs::path& dir) {
  std::error_code error;
  // create_directory answers false also when MEMORY already exists, so only a fresh directory can
  // be filled.
  if (!fs::create_directory(dir / "MEMORY", error)) return false;
  const std::time_t now = std::time(nullptr);
  uint32_t serial = 1;
  for (const Shot& shot : samples) {
    const Stamp taken = stamp_of(now - std::time_t(std::size(samples) - serial + 1) * 86400);
    if (!shoot(dir / picture_name(serial), serial, shot, 104, taken)) return false;
    ++serial;
  }
  return true;
}

}  // namespace

// A relative XDG_DATA_HOME or HOME is passed over, as if unset.
std::optional<fs::path> data_home() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/')
    return fs::path(data) / "fotivo";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
    return fs::path(home) / ".local" / "share" / "fotivo";
  return std::nullopt;
}

std::optional<fs::path> mount_card(const CameraChoice& choice) {
  std::error_code error;
  // A named card is only checked, never created.
  if (choice.kind == CameraChoice::Kind::card)
    return fs::is_directory(choice.card, error) ? std::optional(choice.card) : std::nullopt;
  const auto home = data_home();
  // A real camera has no card here.
  if (choice.kind != CameraChoice::Kind::samplecard || !home) return std::nullopt;
  const fs::path location = *home / "card";
  if (fs::is_directory(location, error)) return location;

  // Build the new card beside its place and move it in whole, so that a second process
  // never sees half a card.
  fs::create_directories(*home, error);
  // The process id keeps two processes from building in the same temporary directory. If another
  // rename lands first, this one fails because location is then a non-empty directory, and the
  // existing card is used.
  const fs::path temp = *home / ("card.new." + std::to_string(getpid()));
  // Clears what an earlier run with the same process id may have left.
  fs::remove_all(temp, error);
  if (fs::create_directory(temp, error) && fill_new_card(temp)) fs::rename(temp, location, error);
  // After a successful rename temp is gone already; this removes a failed or losing build.
  fs::remove_all(temp, error);
  if (fs::is_directory(location, error)) return location;
  return std::nullopt;
}

fs::path store_dir(const fs::path& card, Store store) {
  return store == Store::memory ? card / "MEMORY" : card;
}

std::vector<PictureFile> list_pictures(const fs::path& card, Store store) {
  std::vector<PictureFile> pictures;
  std::error_code error;
  // An unreadable directory, or a card without MEMORY, gives an empty or partial list; iteration
  // stops at the first error.
  for (fs::directory_iterator it(store_dir(card, store), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (const auto serial = serial_of(name); serial && it->is_regular_file(error))
      pictures.push_back({name, *serial});
  }
  // Directory order is unspecified, so pictures are sorted by serial.
  std::sort(pictures.begin(), pictures.end(),
            [](const PictureFile& a, const PictureFile& b) { return a.serial < b.serial; });
  return pictures;
}

uint64_t used_bytes(const fs::path& card, Store store) {
  uint64_t total = 0;
  for (const PictureFile& picture : list_pictures(card, store)) {
    std::error_code error;
    // A file removed between listing and sizing is skipped rather than failing the total.
    const auto size = fs::file_size(store_dir(card, store) / picture.name, error);
    if (!error) total += size;
  }
  return total;
}

// Both stores are scanned so that card and memory never reuse a serial. A highest serial of 17
// gives 18, and 99999 gives nothing.
std::optional<uint32_t> next_serial(const fs::path& card) {
  uint32_t highest = 0;
  for (Store store : {Store::card, Store::memory})
    for (const PictureFile& picture : list_pictures(card, store)) highest = std::max(highest, picture.serial);
  if (highest >= last_serial) return std::nullopt;
  return highest + 1;
}

std::string picture_name(uint32_t serial) {
  char name[16];
  // The modulus keeps the name at five digits: serial 17 gives "PIC00017.TQN".
  std::snprintf(name, sizeof name, "PIC%05u.TQN", unsigned(serial % 100000));
  return name;
}

// The file is a native header followed by width × height × 3 bytes of rgb. It is written under
// ".new" and renamed over the target, so a reader sees the old picture or the whole new one.
bool write_picture(const fs::path& file, const NativeHeader& header, const uint8_t* rgb) {
  uint8_t head[native_header_size];
  write_native_header(header, head);
  fs::path temp = file;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    // The multiply is done in 64 bits; 1600 × 1200 × 3 is 5,760,000 bytes.
    out.write(reinterpret_cast<const char*>(rgb), std::streamsize(uint64_t(header.width) * header.height * 3));
    out.flush();
    // A failed write removes the temporary and leaves any existing picture untouched.
    if (!out) {
      std::error_code error;
      fs::remove(temp, error);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temp, file, error);
  return !error;
}

namespace {

// Opens a regular file for reading, never waiting on a pipe or a device; its size.
struct Regular {
  int fd = -1;
  uint64_t size = 0;
  explicit Regular(const fs::path& file) {
    // O_NONBLOCK keeps open from waiting on a FIFO without a writer; anything but a regular file
    // is then closed.
    fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat facts;
    if (fd >= 0 && (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode))) {
      ::close(fd);
      fd = -1;
    }
    // facts is valid here only because fd survived, which needs fstat to have succeeded.
    if (fd >= 0) size = uint64_t(facts.st_size);
  }
  ~Regular() {
    if (fd >= 0) ::close(fd);
  }
  // Reads the first `count` bytes of the file into `out`; false when it no longer holds them.
  bool read_start(uint8_t* out, uint64_t count) const {
    uint64_t done = 0;
    while (done < count) {
      // Reads at most 1 GiB per call and retries on EINTR. End of file before count (got 0)
      // answers false.
      const ssize_t got = ::read(fd, out + done, size_t(std::min<uint64_t>(count - done, 1u << 30)));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      done += uint64_t(got);
    }
    return true;
  }
};

}  // namespace

std::optional<std::vector<uint8_t>> read_file(const fs::path& file, uint64_t limit) {
  const Regular in(file);
  // The size is checked before allocating, so an oversized file costs no memory.
  if (in.fd < 0 || in.size > limit) return std::nullopt;
  std::vector<uint8_t> data(size_t(in.size));
  if (!in.read_start(data.data(), in.size)) return std::nullopt;
  return data;
}

std::optional<uint64_t> read_file_start(const fs::path& file, uint8_t* out, uint64_t count) {
  const Regular in(file);
  // A file shorter than count is read to its end: asking 64 bytes of a 40-byte file answers 40.
  const uint64_t wanted = std::min(in.size, count);
  if (in.fd < 0 || !in.read_start(out, wanted)) return std::nullopt;
  return wanted;
}

bool shoot(const fs::path& file, uint32_t seed, Shot shot, int32_t cameratype, const Stamp& taken) {
  std::vector<uint8_t> rgb(size_t(shot.width) * shot.height * 3);
  render_scene(seed, shot.width, shot.height, rgb.data());
  return write_picture(file, {cameratype, shot.width, shot.height, shot.orientation, taken}, rgb.data());
}

Stamp stamp_of(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // tm_mon counts from 0 and tm_year from 1900, so both are shifted to calendar values.
  return {uint16_t(local.tm_sec), uint16_t(local.tm_min), uint16_t(local.tm_hour),
          uint16_t(local.tm_mday), uint16_t(local.tm_mon + 1), uint16_t(local.tm_year + 1900)};
}

Stamp stamp_now() { return stamp_of(std::time(nullptr)); }

}  // namespace tqsdk
