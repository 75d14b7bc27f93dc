// "Save All..." from a real camera (libgphoto2's directory-browse camera on a folder) into a
// fresh album, as the download window's batch does it through the bridge, against the durable
// floor: `gphoto2 --get-all-files` of the same card as a process followed by `sync` of the files
// it wrote, which keeps its files as the import does. Three cards: 100 24-megapixel JPEGs (goal
// at most 1.15x), the same with delete after saving against the floor followed by
// `gphoto2 --delete-all-files` (goal at most 1.2x), and 20 phone HEICs with 10 24-megapixel DNGs
// (goal at most 1.15x); with the peak memory of the Save All of 100 (goal at most 300 MB). Then
// the new-only check of a card of 500 pictures that the library all holds already, against
// `gphoto2 --list-files` of that card (goal at most 2x). Ten clips of about 100 MB each against
// the same floor (goal at most 1.15x), and the peak memory of the Save All of one clip of
// 4.5 GB, a sparse file (goal at most 256 MB). Each in turn, medians.
// Usage: camera_save_all_bench [RUNS [CARDS]]
// CARDS: any of jpeg, delete, phone, known, clips, huge (all but huge)
// (picture_sample_files beside it makes the DNGs)
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/heap_settings.h"
#include "bench/support/timing.h"
#include "camera/camera_batch.h"
#include "camera/camera_files.h"
#include "import/batch.h"
#include "library/atomic_file.h"
#include "tests/camera_files/camera_files.h"
#include "tests/camera_files/heif_files.h"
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
fotivo::BatchReport saveall(const fotivo::BatchTarget& target, bool newonly, bool deleteafter = false) {
  Session session;
  if (!session.open()) return {};
  TQILPictInfoRec specific{};
  const fotivo::CameraCalls calls{TQILGetCameraPictInfo, TQILGetCameraPictureAsJPEG, TQILGetNativePicture,
                                  TQILDeletePicture};
  fotivo::CameraSource source(
      calls, session.cam, &specific, session.pictures(), false, 1, deleteafter, {},
      fotivo::camerafilenames(session.cam, fotivo::CameraFiles::others).value_or(std::vector<std::string>()));
  const std::atomic<bool> cancel = false;
  // On a worker thread of its own, as the download window runs it.
  fotivo::BatchReport report;
  std::thread([&] { report = fotivo::runbatch(source, target, newonly, cancel, [](int, int, const std::string&) {}); })
      .join();
  return report;
}

// A card of count copies of picture, each its own bytes and size (n bytes after the picture's
// end), so that the camera tells each apart by its size and time stamp.
void makecard(const fs::path& folder, const std::vector<uint8_t>& picture, int count, const char* extension = "JPG",
              int first = 0) {
  for (int n = first; n < first + count; ++n) {
    std::vector<uint8_t> bytes = picture;
    bytes.resize(bytes.size() + std::size_t(n), uint8_t(n));
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04d.%s", n, extension);
    tqsdk::test::write_bytes(folder / name, bytes);
  }
}

// The card as it was made, linked afresh (a run with delete empties it).
void relink(const fs::path& pristine, const fs::path& card) {
  fs::remove_all(card);
  fs::copy(pristine, card, fs::copy_options::create_hard_links | fs::copy_options::recursive);
}

// The most memory the process has held since the last forget, in MB: VmHWM, which writing 5 to
// clear_refs sets back to what is held now.
void forgetpeak() {
  if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}
double peakmegabytes() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  double kb = -1;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
  std::fclose(status);
  return kb / 1024;
}

std::vector<std::string> gphoto2(const fs::path& folder, const std::string& action) {
  return {"gphoto2", "--camera", "Directory Browse", "--port", "disk:" + folder.string(), "--folder", "/", action,
          "--force-overwrite", "--quiet"};
}

}  // namespace

int main(int argc, char* argv[]) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const std::string cards = argc > 2 ? argv[2] : "jpeg delete phone known clips";
  const auto chosen = [&](const char* card) { return cards.find(card) != std::string::npos; };
  qputenv("QT_QPA_PLATFORM", "offscreen");
  fotivo::keepfreedmemory();  // as the program does at start
  QApplication app(argc, argv);
  std::string pattern = (fs::temp_directory_path() / "fotivo-save-all-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path root = pattern, pristine = root / "pristine", card = root / "card", got = root / "got";
  fs::create_directories(pristine);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  const std::string album = (root / "A").string(), other = (root / "B").string();
  const std::string libfile = (root / "LIBIDX.IDX").string();
  fotivo::writefileatomic(libfile, "#TRUE#,\"Main\",\"\",\"" + root.string() + "\"\r\n#FALSE#,\"A\",\"\",\"" + album +
                                       "\"\r\n#FALSE#,\"B\",\"\",\"" + other + "\"\r\n");
  const fotivo::BatchTarget target{libfile, album, {album, other}, QSize(100, 100), {}};
  setenv("TQSDK_CAMERA", tqsdk::test::directory_camera(card).c_str(), 1);

  // The durable floor: every file of the card transferred into an emptied folder and synced,
  // then, with remove, deleted from the card.
  std::vector<std::string> getall = gphoto2(card, "--get-all-files");
  getall.insert(getall.end(), {"--filename", (got / "%f.%C").string()});
  const std::vector<std::string> removeall = gphoto2(card, "--delete-all-files");
  const auto floor = [&](bool remove, Times& times) {
    relink(pristine, card);
    fs::remove_all(got);
    fs::create_directory(got);
    std::vector<std::string> sync = {"sync"};
    for (const fs::directory_entry& picture : fs::directory_iterator(card))
      sync.push_back((got / picture.path().filename()).string());
    Times step;
    if (!runProcess(getall, 600, times)) return false;
    // The files libgphoto2 does not list on a folder (HEIC) are copied as files.
    std::vector<std::string> copy = {"cp"};
    for (const fs::directory_entry& picture : fs::directory_iterator(card))
      if (!fs::exists(got / picture.path().filename())) copy.push_back(picture.path().string());
    copy.push_back(got.string());
    if (copy.size() > 2 && !runProcess(copy, 600, step)) return false;
    times.wall += copy.size() > 2 ? step.wall : 0;
    times.cpu += copy.size() > 2 ? step.cpu : 0;
    if (!runProcess(sync, 600, step)) return false;
    times.wall += step.wall;
    times.cpu += step.cpu;
    if (remove && (!runProcess(removeall, 600, step) || !fs::is_empty(card))) return false;
    times.wall += step.wall;
    times.cpu += step.cpu;
    return true;
  };
  // The program's Save All of the card into an emptied album; the most memory it held.
  double peak = 0;
  const auto program = [&](bool remove, int pictures, Times& times) {
    relink(pristine, card);
    fs::remove_all(album);
    fs::create_directory(album);
    fotivo::BatchReport report;
    forgetpeak();
    times = runStep([&] { report = saveall(target, false, remove); });
    peak = std::max(peak, peakmegabytes());
    if (report.imported == pictures && report.removed == (remove ? pictures : 0)) return true;
    std::fprintf(stderr, "Save All: %s\n", fotivo::reporttext(report).c_str());
    return false;
  };
  const auto compare = [&](Comparison& comparison, bool remove, int pictures) {
    for (int r = -1; r < runs; ++r) {
      Times saved, floored;
      if (!program(remove, pictures, saved) || !floor(remove, floored)) return false;
      if (r < 0) continue;
      comparison.add(0, saved);
      comparison.add(1, floored);
    }
    comparison.print();
    return true;
  };

  if (chosen("jpeg") || chosen("delete"))
    makecard(pristine, tqsdk::test::make_jpeg(6000, 4000, {"2024:06:01 12:00:00", "", 1, true}, 92, true), 100);
  Comparison kept("Save All, 100 24-MP JPEGs", "gphoto2 --get-all-files, then sync of its files");
  if (chosen("jpeg") && !compare(kept, false, 100)) return 1;
  if (chosen("jpeg")) std::printf("peak memory of the Save All of 100: %.0f MB\n", peak);
  Comparison removed("Save All with delete, 100 24-MP JPEGs", "the same, then gphoto2 --delete-all-files");
  if (chosen("delete") && !compare(removed, true, 100)) return 1;

  // 20 phone HEICs and 10 24-megapixel DNGs around a camera's preview.
  if (chosen("phone")) {
    fs::remove_all(pristine);
    fs::create_directories(pristine);
    makecard(pristine, tqsdk::test::make_heif({.width = 4032, .height = 3024, .taken = "2024:06:01 12:00:00",
                                               .thumbnail = true, .grain = true}),
             20, "HEIC");
    const fs::path preview = root / "preview.jpg", dng = root / "camera.dng";
    tqsdk::test::write_bytes(preview, tqsdk::test::make_jpeg(1620, 1080, {}, 90, true));
    const std::string samples = (fs::path(argv[0]).parent_path() / "picture_sample_files").string();
    Times made;
    if (!runProcess({samples, "--camera-dng", dng.string(), preview.string(), "6000", "4000"}, 600, made)) return 1;
    makecard(pristine, tqsdk::test::read_bytes(dng), 10, "DNG", 20);
    Comparison phone("Save All, 20 HEICs and 10 24-MP DNGs",
                     "gphoto2 --get-all-files and cp of the HEICs it does not list, then sync");
    peak = 0;
    if (!compare(phone, false, 30)) return 1;
    std::printf("peak memory of the Save All of the HEICs and DNGs: %.0f MB\n", peak);
  }
  // Ten clips of about 100 MB: a 720p H.264 clip, each with its own padding behind its boxes.
  if (chosen("clips")) {
    fs::remove_all(pristine);
    fs::create_directories(pristine);
    const fs::path clip = root / "clip.mp4";
    Times made;
    if (!runProcess({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=1280x720:rate=30",
                     "-t", "5", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", clip.string()},
                    600, made))
      return 1;
    std::vector<uint8_t> bytes = tqsdk::test::read_bytes(clip);
    const std::size_t padding = (100u << 20) - bytes.size();
    const uint8_t box[8] = {uint8_t(padding >> 24), uint8_t(padding >> 16), uint8_t(padding >> 8), uint8_t(padding),
                            'f', 'r', 'e', 'e'};
    bytes.insert(bytes.end(), box, box + 8);
    for (std::size_t k = 8; k < padding; ++k) bytes.push_back(uint8_t(k * 2654435761u >> 24));
    makecard(pristine, bytes, 10, "MP4");
    Comparison clips("Save All, 10 clips of 100 MB", "gphoto2 --get-all-files, then sync of its files");
    peak = 0;
    if (!compare(clips, false, 10)) return 1;
    std::printf("peak memory of the Save All of the clips: %.0f MB\n", peak);
  }
  // One clip of 4.5 GB, past the bridge's sizes: a clip's head and a hole.
  if (chosen("huge")) {
    fs::remove_all(pristine);
    fs::create_directories(pristine);
    const fs::path huge = pristine / "MVI_0001.MP4";
    tqsdk::test::write_bytes(huge, {0, 0, 0, 24, 'f', 't', 'y', 'p', 'i', 's', 'o', 'm', 0, 0, 2, 0, 'i', 's', 'o',
                                    'm', 'm', 'p', '4', '1', 0, 0, 0, 8, 'f', 'r', 'e', 'e'});
    fs::resize_file(huge, (uint64_t(9) << 29));
    Times saved;
    peak = 0;
    if (!program(false, 1, saved)) return 1;
    std::printf("Save All of one clip of 4.5 GB: %.0f ms, peak memory %.0f MB\n", saved.wall, peak);
  }
  if (!chosen("known")) return 0;

  // 500 pictures, all in the library already: 256 in A, the rest in B.
  fs::remove_all(pristine);
  fs::create_directories(pristine);
  makecard(pristine, tqsdk::test::make_jpeg(1600, 1200, {"2024:06:01 12:00:00", "", 1, false}, 90, true), 500);
  relink(pristine, card);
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
