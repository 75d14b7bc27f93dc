// A 24-megapixel JPEG from a real camera (libgphoto2's directory-browse camera on a folder)
// through the bridge, as the camera window downloads it: open, picture information, the
// JPEG transfer (asked again with the room the library names), the file written, close.
// Side by side in one run with `gphoto2 --get-file` of the same file, which connects,
// fetches and writes as well. Goal: at most 1.2x. Then the thumbnail of that picture from
// its EXIF preview on the open camera. Goal: under 5 ms. The directory-browse camera sends
// only whole files, so the first look at a picture reads it whole (a USB camera sends the
// file's head); the camera library keeps the last file read, so a second look is at once.
// Last, a phone's 12-megapixel HEIC delivered the same way as a JPEG made of it, beside
// `heif-convert` of the same file to a JPEG at the same quality, as a process. Goal: at
// most 1.2x.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/heap_settings.h"
#include "bench/support/timing.h"
#include "tests/camera_files/camera_files.h"
#include "tests/camera_files/heif_files.h"
#include "tqbridge.h"

extern char** environ;

namespace fs = std::filesystem;
using fotivo::bench::median;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int rounds = 9, thumbnails = 31;
constexpr int32_t windowBuffer = 1000000;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

bool run_gphoto2(const fs::path& folder, const fs::path& out) {
  const std::string port = "disk:" + folder.string(), file = out.string();
  const char* argv[] = {"gphoto2", "--camera", "Directory Browse", "--port", port.c_str(), "--folder", "/",
                        "--get-file", "1", "--filename", file.c_str(), "--force-overwrite", "--quiet", nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "gphoto2", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The host's session record for the generic camera on "AutoPort".
struct Host {
  TQILCameraRec cam{};
  Host() {
    cam.driver.driverword = cam.driver.cameratype = 1;
    cam.cameratype = cam.cameratype2 = 1;
  }
  bool open() {
    const int16_t version = 256;
    return TQILOpenDriver(reinterpret_cast<uintptr_t>(&version), &cam.driver) == 0 && TQILOpenCamera(&cam) == 0;
  }
  void close() {
    TQILCloseCamera(&cam);
    TQILCloseDriver(&cam.driver);
  }
};

// What the window does for one JPEG save; the bytes written.
int32_t download(const fs::path& out) {
  Host host;
  if (!host.open()) return -1;
  TQILPictInfoRec info{};
  std::vector<uint8_t> thumbnail(14401);
  int32_t size = -1;
  if (TQILGetCameraPictInfo(&host.cam, 1, -1, 1, 0, thumbnail.data(), &info, nullptr) == 0) {
    std::vector<char> source(size_t(info.workingsize) + 1);
    int32_t capacity = windowBuffer;
    std::vector<char> jpeg(size_t(capacity) + 1);
    int16_t code = TQILGetCameraPictureAsJPEG(&host.cam, 1, -1, &info, 1, &size, info.workingsize, source.data(),
                                              capacity, jpeg.data());
    if (code == -1022 && size > capacity) {
      capacity = size;
      jpeg.resize(size_t(capacity) + 1);
      code = TQILGetCameraPictureAsJPEG(&host.cam, 1, -1, &info, 1, &size, info.workingsize, source.data(), capacity,
                                        jpeg.data());
    }
    std::FILE* file = code == 0 ? std::fopen(out.c_str(), "wb") : nullptr;
    if (file == nullptr || std::fwrite(jpeg.data(), 1, size_t(size), file) != size_t(size)) size = -1;
    if (file != nullptr) std::fclose(file);
  }
  host.close();
  return size;
}

}  // namespace

int main() {
  fotivo::keepfreedmemory();  // as the program does at start
  std::string pattern = (fs::temp_directory_path() / "tqsdk-real-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path root = pattern, folder = root / "camera";
  const fs::path picture = folder / "IMG_0001.JPG";
  tqsdk::test::write_bytes(picture, tqsdk::test::make_jpeg(6000, 4000, {"2024:06:01 12:00:00", "", 1, true}, 92, true));
  setenv("TQSDK_CAMERA", tqsdk::test::directory_camera(folder).c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  const auto original = tqsdk::test::read_bytes(picture);

  std::vector<double> bridge, gphoto2;
  for (int round = -1; round < rounds; ++round) {  // round -1 warms both up
    auto start = Clock::now();
    const int32_t size = download(root / "bridge.jpg");
    const double bridgetime = since(start);
    start = Clock::now();
    const bool ran = run_gphoto2(folder, root / "gphoto2.jpg");
    const double gphoto2time = since(start);
    if (size != int32_t(original.size()) || !ran) {
      std::fprintf(stderr, "download %d bytes of %zu, gphoto2 %s\n", size, original.size(), ran ? "ran" : "failed");
      return 1;
    }
    if (round >= 0) {
      bridge.push_back(bridgetime);
      gphoto2.push_back(gphoto2time);
    }
  }
  if (tqsdk::test::read_bytes(root / "bridge.jpg") != original) {
    std::fprintf(stderr, "the downloaded file differs from the camera's\n");
    return 1;
  }

  std::vector<double> firsts, thumbs;
  std::vector<uint8_t> thumbnail(14401);
  for (int round = -1; round < rounds; ++round) {
    Host host;
    if (!host.open()) return 1;
    TQILPictInfoRec info{};
    const auto start = Clock::now();
    if (TQILGetCameraPictInfo(&host.cam, 1, -1, 1, 1, thumbnail.data(), &info, nullptr) != 0) return 1;
    if (round >= 0) firsts.push_back(since(start));
    host.close();
  }
  Host host;
  if (!host.open()) return 1;
  for (int round = -1; round < thumbnails; ++round) {
    TQILPictInfoRec info{};
    const auto start = Clock::now();
    if (TQILGetCameraPictInfo(&host.cam, 1, -1, 1, 1, thumbnail.data(), &info, nullptr) != 0) return 1;
    if (round >= 0) thumbs.push_back(since(start));
  }
  host.close();

  const double ratio = median(bridge) / median(gphoto2);
  std::printf("6000x4000 JPEG (%zu bytes) from the directory-browse camera, median of %d interleaved rounds\n",
              original.size(), rounds);
  std::printf("  bridge, as the download window  %8.2f ms\n", median(bridge));
  std::printf("  gphoto2 --get-file process      %8.2f ms\n", median(gphoto2));
  std::printf("  ratio %.2f (goal: at most 1.20) %s\n", ratio, ratio <= 1.2 ? "met" : "NOT MET");
  std::printf("thumbnail from the EXIF preview, median of %d: %.2f ms (goal: under 5 ms) %s\n", thumbnails,
              median(thumbs), median(thumbs) < 5 ? "met" : "NOT MET");
  std::printf("  the first look at the picture, the whole file read, median of %d: %.2f ms\n", rounds,
              median(firsts));

  const fs::path phone = root / "phone", heic = phone / "IMG_0002.HEIC";
  tqsdk::test::Heif taken;
  taken.width = 4032;
  taken.height = 3024;
  taken.grain = true;
  taken.thumbnail = true;
  tqsdk::test::write_bytes(heic, tqsdk::test::make_heif(taken));
  setenv("TQSDK_CAMERA", tqsdk::test::directory_camera(phone).c_str(), 1);
  fotivo::bench::Comparison heif("bridge, the HEIC as a JPEG", "heif-convert -q 75");
  for (int round = -1; round < rounds; ++round) {
    int32_t size = -1;
    const fotivo::bench::Times bridgetimes = fotivo::bench::runStep([&] { size = download(root / "bridge.jpg"); });
    fotivo::bench::Times converttimes;
    const bool ran = fotivo::bench::runProcess(
        {"heif-convert", "-q", "75", heic.string(), (root / "converted.jpg").string()}, 120, converttimes);
    if (size <= 0 || !ran) {
      std::fprintf(stderr, "HEIC download %d bytes, heif-convert %s\n", size, ran ? "ran" : "failed");
      return 1;
    }
    if (round >= 0) {
      heif.add(0, bridgetimes);
      heif.add(1, converttimes);
    }
  }
  std::printf("4032x3024 HEIC (%zu bytes) from the directory-browse camera as a JPEG at quality 75 (goal: at most 1.20)\n",
              size_t(fs::file_size(heic)));
  heif.print();
  fs::remove_all(root);
  return 0;
}
