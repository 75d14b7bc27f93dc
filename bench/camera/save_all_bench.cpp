// "Save All..." from a real camera (libgphoto2's directory-browse camera on a folder) into a
// fresh album, as the download window's batch does it through the bridge, against
// `gphoto2 --get-all-files` of the same card as a process (goal: at most 1.1x), and against the
// same followed by `sync` of the files it wrote, a floor that keeps its files as the import
// does. Then the new-only check of a card of 500 pictures that the library all holds already,
// against `gphoto2 --list-files` of that card. Goal: at most 2x. Each in turn, medians.
// Usage: camera_save_all_bench [RUNS]
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/heap_settings.h"
#include "bench/support/timing.h"
#include "camera/camera_batch.h"
#include "import/batch.h"
#include "library/atomic_file.h"
#include "tests/camera_files/camera_files.h"
#include "tqbridge.h"

namespace fs = std::filesystem;
using namespace fotivo::bench;

namespace {

// The generic camera on "AutoPort", as the host opens it.
struct Session {
  TQILCameraRec cam{};
  bool open() {
    cam.driver.driverword = cam.driver.cameratype = 1;
    cam.cameratype = cam.cameratype2 = 1;
    const int16_t version = 256;
    return TQILOpenDriver(reinterpret_cast<uintptr_t>(&version), &cam.driver) == 0 && TQILOpenCamera(&cam) == 0;
  }
  int pictures() {
    TQILStatusRec status{};
    return TQILGetStatus(&cam, &status, &status) == 0 ? status.pictures : -1;
  }
  ~Session() {
    TQILCloseCamera(&cam);
    TQILCloseDriver(&cam.driver);
  }
};

// One Save All of the whole card into album; the report.
fotivo::BatchReport saveall(const fotivo::BatchTarget& target, bool newonly) {
  Session session;
  if (!session.open()) return {};
  TQILPictInfoRec specific{};
  const fotivo::CameraCalls calls{TQILGetCameraPictInfo, TQILGetCameraPictureAsJPEG, TQILGetNativePicture,
                                  TQILDeletePicture};
  fotivo::CameraSource source(calls, session.cam, &specific, session.pictures(), false, 1, false);
  const std::atomic<bool> cancel = false;
  // On a worker thread of its own, as the download window runs it.
  fotivo::BatchReport report;
  std::thread([&] { report = fotivo::runbatch(source, target, newonly, cancel, [](int, int, const std::string&) {}); })
      .join();
  return report;
}

// A card of count copies of picture, each its own bytes and size (n bytes after the picture's
// end), so that the camera tells each apart by its size and time stamp.
void makecard(const fs::path& folder, const std::vector<uint8_t>& picture, int count) {
  for (int n = 0; n < count; ++n) {
    std::vector<uint8_t> bytes = picture;
    bytes.resize(bytes.size() + std::size_t(n), uint8_t(n));
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04d.JPG", n);
    tqsdk::test::write_bytes(folder / name, bytes);
  }
}

std::vector<std::string> gphoto2(const fs::path& folder, const std::string& action) {
  return {"gphoto2", "--camera", "Directory Browse", "--port", "disk:" + folder.string(), "--folder", "/", action,
          "--force-overwrite", "--quiet"};
}

}  // namespace

int main(int argc, char* argv[]) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  fotivo::keepfreedmemory();  // as the program does at start
  QApplication app(argc, argv);
  std::string pattern = (fs::temp_directory_path() / "fotivo-save-all-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path root = pattern, card = root / "card", got = root / "got";
  fs::create_directories(card);
  fs::create_directories(got);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  const std::string album = (root / "A").string(), other = (root / "B").string();
  const std::string libfile = (root / "LIBIDX.IDX").string();
  fotivo::writefileatomic(libfile, "#TRUE#,\"Main\",\"\",\"" + root.string() + "\"\r\n#FALSE#,\"A\",\"\",\"" + album +
                                       "\"\r\n#FALSE#,\"B\",\"\",\"" + other + "\"\r\n");
  const fotivo::BatchTarget target{libfile, album, {album, other}, QSize(100, 100), {}};

  makecard(card, tqsdk::test::make_jpeg(6000, 4000, {"2024:06:01 12:00:00", "", 1, true}, 92, true), 100);
  setenv("TQSDK_CAMERA", tqsdk::test::directory_camera(card).c_str(), 1);
  Comparison all("Save All, 100 24-MP JPEGs", "gphoto2 --get-all-files");
  // The import keeps what it writes: each picture is on the disk before the index lists it.
  // The second floor keeps its files too: the same transfer, then `sync` of the files.
  Comparison kept("Save All, 100 24-MP JPEGs", "gphoto2 --get-all-files, then sync of its files");
  std::vector<std::string> getall = gphoto2(card, "--get-all-files");
  getall.insert(getall.end(), {"--filename", (got / "%f.%C").string()});
  std::vector<std::string> sync = {"sync"};
  for (const fs::directory_entry& picture : fs::directory_iterator(card))
    sync.push_back((got / picture.path().filename()).string());
  // Each floor writes new files, as the import does.
  const auto floor = [&](bool synced, Times& times) {
    fs::remove_all(got);
    fs::create_directory(got);
    Times written;
    if (!runProcess(getall, 600, written) || (synced && !runProcess(sync, 600, times))) return false;
    times.wall += written.wall;
    times.cpu += written.cpu;
    return true;
  };
  for (int r = -1; r < runs; ++r) {
    fs::remove_all(album);
    fs::create_directory(album);
    fotivo::BatchReport report;
    const Times program = runStep([&] { report = saveall(target, false); });
    Times alone, synced;
    if (report.imported != 100 || !floor(false, alone) || !floor(true, synced)) {
      std::fprintf(stderr, "Save All: %s\n", fotivo::reporttext(report).c_str());
      return 1;
    }
    if (r < 0) continue;
    all.add(0, program);
    all.add(1, alone);
    kept.add(0, program);
    kept.add(1, synced);
  }
  all.print();
  kept.print();

  // 500 pictures, all in the library already: 256 in A, the rest in B.
  fs::remove_all(card);
  fs::create_directories(card);
  makecard(card, tqsdk::test::make_jpeg(1600, 1200, {"2024:06:01 12:00:00", "", 1, false}, 90, true), 500);
  for (const std::string& dir : {album, other}) {
    fs::remove_all(dir);
    fs::create_directory(dir);
  }
  saveall(target, true);
  const fotivo::BatchTarget rest{libfile, other, {album, other}, QSize(100, 100), {}};
  if (saveall(rest, true).imported != 500 - 256) return 1;
  Comparison check("new-only check, 500 known", "gphoto2 --list-files");
  const std::vector<std::string> list = gphoto2(card, "--list-files");
  for (int r = -1; r < runs; ++r) {
    fotivo::BatchReport report;
    const Times program = runStep([&] { report = saveall(rest, true); });
    Times floor;
    if (report.skipped != 500 || !runProcess(list, 600, floor)) {
      std::fprintf(stderr, "new-only check: %s\n", fotivo::reporttext(report).c_str());
      return 1;
    }
    if (r < 0) continue;
    check.add(0, program);
    check.add(1, floor);
  }
  check.print();
  fs::remove_all(root);
  return 0;
}
