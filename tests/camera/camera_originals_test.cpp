// A real camera's files reach the album byte for byte, whatever their kind, through "Save
// Picture" and "Save All..." in both image formats; a file is deleted from the camera only
// once its copy is on the disk and read back, and a failure on the way keeps it there.
#include <QCheckBox>
#include <algorithm>
#include <atomic>
#include <set>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <functional>
#include <map>

#include "albums/addcatfm.h"
#include "camera/bridge_binding.h"
#include "camera/camera_batch.h"
#include "import/batch_options.h"
#include "import/file_source.h"
#include "library/fingerprints.h"
#include "library/index_lock.h"
#include "library/index_update.h"
#include "library/paths.h"
#include "tests/camera/camera_fixture.h"
#include "tests/camera_files/camera_files.h"
#include "tests/camera_files/heif_files.h"
#include "tests/support/clips.h"
#include "tests/support/file_size_limit.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;
using tqsdk::test::directory_camera;
using tqsdk::test::make_jpeg;
using tqsdk::test::read_bytes;
using tqsdk::test::write_bytes;

std::vector<uint8_t> sample(const std::string& name) { return read_bytes(fs::path(FOTIVO_PICTURE_SAMPLES) / name); }

// Every kind a phone or a camera writes, with the extension it is stored under.
struct Kind {
  const char* name;  // on the camera
  const char* stored;
  std::function<std::vector<uint8_t>()> make;
};
const Kind kinds[] = {
    {"IMG_0001.JPG", "JPG", [] { return make_jpeg(64, 48, {"2024:05:01 13:45:10", "", 0, true}); }},
    {"IMG_0002.HEIC", "HEIC", [] { return tqsdk::test::make_heif({.turned = true, .taken = "2024:05:01 13:46:10"}); }},
    {"IMG_0003.PNG", "PNG", [] { return tqsdk::test::make_png(64, 48); }},
    {"IMG_0004.DNG", "DNG", [] { return sample("sample.dng"); }},
    {"IMG_0005.AVIF", "AVIF", [] { return tqsdk::test::make_heif({.avif = true, .taken = "2024:05:01 13:47:10"}); }},
    {"IMG_0006.WEBP", "WEBP", [] { return sample("rot6.webp"); }},
    {"IMG_0007.TIF", "TIF", [] { return sample("rot6.tif"); }},
};
constexpr const char* other = "MVI_0008.XML";  // a clip's side file: neither picture nor video

// Port 0 ("AutoPort"), the generic camera (type 1), the fastest bit rate, the format (0 JPEG,
// 1 native) and the JPEG quality.
std::string genericCamera(int format) { return "0,1,1,0," + std::to_string(format) + ",1\r\n"; }

class CameraOriginalsTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    card = libraryDir().parent_path() / "camera";
    fs::create_directories(card / "DCIM");
    ::setenv("TQSDK_CAMERA", directory_camera(card).c_str(), 1);
  }
  // The card's pictures by their bytes, with their names.
  std::map<std::vector<uint8_t>, std::string> fillCard() {
    std::map<std::vector<uint8_t>, std::string> held;
    for (const Kind& kind : kinds) {
      const std::vector<uint8_t> bytes = kind.make();
      write_bytes(card / "DCIM" / kind.name, bytes);
      held[bytes] = kind.name;
    }
    write_bytes(card / "DCIM" / other, {'<', 'x', '/', '>'});
    return held;
  }
  void name(const QString& text) {
    seam.onModal([text](QDialog& dialog) {
      auto& form = static_cast<Addcatfm&>(dialog);
      form.addname()->setText(text);
      form.addcatbt()->click();
    });
  }
  // Presses "Save All..." and answers its dialog.
  void saveAll(bool newonly, bool deleteafter) {
    seam.onModal([this](QDialog&) {
      window().saveall()->click();
      window().Command2()->click();
    });
    seam.onModal([newonly, deleteafter](QDialog& dialog) {
      auto& options = static_cast<BatchOptions&>(dialog);
      options.newonly()->setChecked(newonly);
      options.deleteafter()->setChecked(deleteafter);
      options.findChild<QPushButton*>("confirm")->click();
    });
    main->item("Impcam")->trigger();
  }
  // A JPEG, an H.264 MP4, an HEVC MOV and a clip's side file: the clips' SHA-256.
  std::set<std::string> fillClips() {
    write_bytes(card / "DCIM" / "IMG_0001.JPG", kinds[0].make());
    const fs::path mp4 = card / "DCIM" / "MVI_0002.MP4", mov = card / "DCIM" / "MVI_0003.MOV";
    EXPECT_TRUE(makeclip(mp4.string(), clipkinds[0]));
    EXPECT_TRUE(makeclip(mov.string(), clipkinds[3]));
    write_bytes(card / "DCIM" / "MVI_0003.XML", {'<', 'x', '/', '>'});
    return {filesha256(mp4.string()), filesha256(mov.string())};
  }
  std::vector<picentry> records() { return readalbum(main->state().model.liblist[1].dir).entries; }
  std::vector<std::string> onCard() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(card / "DCIM")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> albumFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(main->state().model.liblist[1].dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path card;
};

struct Way {
  const char* title;
  int format;    // 0 JPEG, 1 native
  bool saveAll;  // else one "Save Picture" after the other
};

class EveryKind : public CameraOriginalsTest, public ::testing::WithParamInterface<Way> {};

TEST_P(EveryKind, IsStoredByteForByteUnderItsOwnExtension) {
  const Way way = GetParam();
  const auto held = fillCard();
  start(genericCamera(way.format));
  if (way.saveAll) {
    saveAll(false, true);
    EXPECT_EQ(seam.messages().back().toStdString(),
              "Saved 7 pictures (1 AVIF, 1 DNG, 1 HEIC, 1 JPEG, 1 PNG, 1 TIFF, 1 WEBP); 7 deleted from the camera; "
              "left on the camera: 1 other file (MVI_0008.XML).");
    EXPECT_EQ(onCard(), std::vector<std::string>{other}) << "a file not taken is never deleted";
  } else {
    seam.onModal([&](QDialog&) {
      for (int n = 1; n <= int(std::size(kinds)); ++n) {
        window().VScroll1()->setValue(n);
        window().Command3()->click();
      }
      window().Command2()->click();
    });
    for (const Kind& kind : kinds) name(QString(kind.name).left(8));
    main->item("Impcam")->trigger();
    EXPECT_EQ(onCard().size(), std::size(kinds) + 1) << "a single save deletes nothing";
  }
  const std::vector<picentry> stored = records();
  ASSERT_EQ(stored.size(), std::size(kinds)) << seam.messages().back().toStdString();
  std::set<std::string> seen;
  for (const picentry& picture : stored) {
    const auto original = held.find(read_bytes(picture.imagefile));
    ASSERT_NE(original, held.end()) << picture.imagefile << " is not a file of the camera's, byte for byte";
    seen.insert(original->second);
    const Kind& kind = *std::find_if(std::begin(kinds), std::end(kinds),
                                     [&](const Kind& k) { return original->second == k.name; });
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(fs::path(picture.imagefile).extension().string(), std::string(".") + kind.stored);
    EXPECT_FALSE(QImage(QString::fromStdString(picture.thumbfile)).isNull()) << "the thumbnail";
    // The native format keeps a JPEG copy beside every picture that is not one already.
    const fs::path copy = withextension(picture.imagefile, "JPG");
    if (way.format == 1 && std::string(kind.stored) != "JPG") {
      const QImage jpeg(QString::fromStdString(copy.string()), "JPEG");
      EXPECT_EQ(jpeg.size(), QSize(64, 48)) << "the upright JPEG copy";
    } else if (std::string(kind.stored) != "JPG") {
      EXPECT_FALSE(fs::exists(copy)) << "no copy in the JPEG format";
    }
  }
  EXPECT_EQ(seen.size(), std::size(kinds));
}

INSTANTIATE_TEST_SUITE_P(Ways, EveryKind,
                         ::testing::Values(Way{"SavePictureJpeg", 0, false}, Way{"SavePictureNative", 1, false},
                                           Way{"SaveAllJpeg", 0, true}, Way{"SaveAllNative", 1, true}),
                         [](const auto& info) { return std::string(info.param.title); });

// What was saved once is known by its file's fingerprint: from the camera again, and from a
// folder that holds the same file.
TEST_F(CameraOriginalsTest, ASavedHeicIsKnownOnTheNextSaveAllAndFromAFolder) {
  const std::vector<uint8_t> heic = kinds[1].make();
  write_bytes(card / "DCIM" / "IMG_0002.HEIC", heic);
  start(genericCamera(0));
  saveAll(true, false);
  EXPECT_EQ(seam.messages().back().toStdString(), "Saved 1 picture (1 HEIC).");
  saveAll(true, false);
  EXPECT_EQ(seam.messages().back().toStdString(), "Saved 0 pictures, 1 already in the library skipped.");

  const fs::path folder = libraryDir().parent_path() / "phone";
  write_bytes(folder / "copied.heic", heic);
  FileSource files(folderpictures(folder.string()));
  const std::string album = main->state().model.liblist[1].dir;
  const BatchTarget target{(libraryDir() / "LIBIDX.IDX").string(), album, {album}, QSize(100, 100), {}};
  const std::atomic<bool> cancel = false;
  const BatchReport report = runbatch(files, target, true, cancel, [](int, int, const std::string&) {});
  EXPECT_EQ(report.skipped, 1) << reporttext(report);
  EXPECT_EQ(records().size(), 1u);
}

// A medium that fills midway: the pictures stored before it are deleted from the camera, the
// one that did not fit and those after it stay there, and the album holds no part of them.
TEST_F(CameraOriginalsTest, ADiskThatFillsMidwayKeepsEveryUnsavedFileOnTheCamera) {
  write_bytes(card / "DCIM" / "IMG_0001.JPG", make_jpeg(64, 48, {"2024:05:01 10:00:00", "", 0, false}));
  write_bytes(card / "DCIM" / "IMG_0002.JPG", make_jpeg(64, 48, {"2024:05:01 10:01:00", "", 0, false}));
  const std::vector<uint8_t> large = make_jpeg(1600, 1200, {"2024:05:01 10:02:00", "", 0, false}, 95, true);
  write_bytes(card / "DCIM" / "IMG_0003.JPG", large);
  write_bytes(card / "DCIM" / "IMG_0004.JPG", make_jpeg(64, 48, {"2024:05:01 10:03:00", "", 0, false}));
  start(genericCamera(0));
  {
    FileSizeLimit full(std::max<std::size_t>(large.size() / 2, 200000));
    saveAll(false, true);
  }
  const QString report = seam.messages().back();
  EXPECT_TRUE(report.startsWith("Saved 2 pictures (2 JPEG); 2 deleted from the camera. The import stopped: The file "))
      << report.toStdString();
  EXPECT_TRUE(report.endsWith("The other 2 stay where they are.")) << report.toStdString();
  EXPECT_EQ(onCard(), (std::vector<std::string>{"IMG_0003.JPG", "IMG_0004.JPG"}));
  // No part of the others: the album holds the stored pictures' files and its own.
  const std::string album = main->state().model.liblist[1].dir;
  std::set<std::string> expected{"PHOTOIDX.IDX", fs::path(fingerprintsname).filename().string(),
                                 fs::path(lockpath(album + "/PHOTOIDX.IDX")).filename().string()};
  for (const picentry& picture : records())
    for (const std::string& file : {picture.imagefile, picture.thumbfile}) expected.insert(fs::path(file).filename());
  EXPECT_EQ(records().size(), 2u);
  for (const std::string& file : albumFiles()) EXPECT_TRUE(expected.count(file)) << file;
}

// The copy on the disk is compared with what the camera gave before the camera's is deleted.
TEST_F(CameraOriginalsTest, AFileChangedOnDiskBeforeItsCheckIsNotDeletedFromTheCamera) {
  write_bytes(card / "DCIM" / "IMG_0001.HEIC", kinds[1].make());
  write_bytes(card / "DCIM" / "IMG_0002.JPG", kinds[0].make());
  start(genericCamera(0));
  ASSERT_TRUE(window().activate());
  BridgeBinding bridge;
  const CameraCalls calls{bridge.bind<decltype(&TQILGetCameraPictInfo)>("_TQILGetCameraPictInfo@32"),
                          bridge.bind<decltype(&TQILGetCameraPictureAsJPEG)>("_TQILGetCameraPictureAsJPEG@40"),
                          bridge.bind<decltype(&TQILGetNativePicture)>("_TQILGetNativePicture@24"),
                          bridge.bind<decltype(&TQILDeletePicture)>("_TQILDeletePicture@16")};
  TQILPictInfoRec specific{};
  CameraSource source(calls, main->state().camsession, &specific, 2, false, 1, true);
  const std::string album = main->state().model.liblist[1].dir;
  BatchTarget target{(libraryDir() / "LIBIDX.IDX").string(), album, {album}, QSize(100, 100), {}};
  // The HEIC, the first picture, changes: the batch stops before the JPEG after it is stored.
  target.beforecheck = [](const std::string& file) {
    std::vector<uint8_t> bytes = read_bytes(file);
    if (bytes.size() < 8 || std::string(bytes.begin() + 4, bytes.begin() + 8) != "ftyp") return;
    bytes[bytes.size() / 2] ^= 0xFF;
    write_bytes(file, bytes);
  };
  const std::atomic<bool> cancel = false;
  const BatchReport report = runbatch(source, target, false, cancel, [](int, int, const std::string&) {});
  window().closeSession();
  EXPECT_EQ(report.imported, 0);
  EXPECT_EQ(report.removed, 0);
  ASSERT_EQ(report.stopped.size(), 1u);
  EXPECT_NE(report.stopped[0].message.find("read back from the disk was not what was written to it"), std::string::npos)
      << report.stopped[0].message;
  EXPECT_EQ(onCard(), (std::vector<std::string>{"IMG_0001.HEIC", "IMG_0002.JPG"}));
  EXPECT_TRUE(records().empty());
}

// A real camera's clips come in byte for byte beside its pictures, read in pieces, counted by
// kind, and known again by their fingerprints.
TEST_F(CameraOriginalsTest, ClipsAreSavedByteForByteAndKnownAgain) {
  const std::set<std::string> sums = fillClips();
  start(genericCamera(0));
  saveAll(true, false);
  EXPECT_EQ(seam.messages().back().toStdString(),
            "Saved 1 picture and 2 videos (1 JPEG, 1 MOV, 1 MP4); left on the camera: 1 other file (MVI_0003.XML).");
  saveAll(true, false);
  EXPECT_EQ(seam.messages().back().toStdString(),
            "Saved 0 pictures, 3 already in the library skipped; left on the camera: 1 other file (MVI_0003.XML).");
  std::set<std::string> stored;
  for (const picentry& picture : records())
    if (fs::path(picture.imagefile).extension() != ".JPG") {
      stored.insert(filesha256(picture.imagefile));
      EXPECT_FALSE(QImage(QString::fromStdString(picture.thumbfile)).isNull());
    }
  EXPECT_EQ(stored, sums);
}

TEST_F(CameraOriginalsTest, SavedClipsAreDeletedFromTheCamera) {
  fillClips();
  start(genericCamera(0));
  saveAll(false, true);
  EXPECT_EQ(seam.messages().back().toStdString(),
            "Saved 1 picture and 2 videos (1 JPEG, 1 MOV, 1 MP4); 3 deleted from the camera; left on the camera: 1 "
            "other file (MVI_0003.XML).");
  EXPECT_EQ(onCard(), std::vector<std::string>{"MVI_0003.XML"});
  EXPECT_EQ(records().size(), 3u);
}

// A Live Photo's still and MOV come in as one picture, the MOV beside it under its name, and
// both leave the camera.
TEST_F(CameraOriginalsTest, ALivePhotoComesInAsOnePictureWithItsMotionBesideIt) {
  ASSERT_TRUE(makelivepair((card / "DCIM" / "IMG_0001").string(), "4F2C-LIVE-0001"));
  const std::vector<uint8_t> motion = read_bytes(card / "DCIM" / "IMG_0001.MOV");
  start(genericCamera(0));
  saveAll(false, true);
  EXPECT_EQ(seam.messages().back().toStdString(), "Saved 1 picture (1 JPEG); 1 deleted from the camera.");
  EXPECT_TRUE(onCard().empty());
  ASSERT_EQ(records().size(), 1u);
  EXPECT_EQ(read_bytes(withextension(records()[0].imagefile, "MOV")), motion);
}

// A clip changed on the disk between its write and its check stays on the camera.
TEST_F(CameraOriginalsTest, AClipChangedOnDiskBeforeItsCheckIsNotDeletedFromTheCamera) {
  ASSERT_TRUE(makeclip((card / "DCIM" / "MVI_0001.MP4").string(), clipkinds[0]));
  start(genericCamera(0));
  ASSERT_TRUE(window().activate());
  TQILPictInfoRec specific{};
  CameraSource source({}, main->state().camsession, &specific, 0, false, 1, true, {}, {"MVI_0001.MP4"});
  const std::string album = main->state().model.liblist[1].dir;
  BatchTarget target{(libraryDir() / "LIBIDX.IDX").string(), album, {album}, QSize(100, 100), {}};
  target.beforecheck = [](const std::string& file) {
    std::vector<uint8_t> bytes = read_bytes(file);
    bytes[bytes.size() / 2] ^= 0xFF;
    write_bytes(file, bytes);
  };
  const std::atomic<bool> cancel = false;
  const BatchReport report = runbatch(source, target, false, cancel, [](int, int, const std::string&) {});
  window().closeSession();
  EXPECT_EQ(report.removed, 0);
  ASSERT_EQ(report.stopped.size(), 1u);
  EXPECT_NE(report.stopped[0].message.find("read back from the disk was not what was written to it"), std::string::npos)
      << report.stopped[0].message;
  EXPECT_EQ(onCard(), std::vector<std::string>{"MVI_0001.MP4"});
  EXPECT_TRUE(records().empty());
}

// A card of hundreds of clips is named by its first ten in the report.
TEST(SaveReport, NamesTheFirstTenFilesLeftAndCountsTheRest) {
  BatchReport report;
  report.total = report.imported = 1;
  report.kinds["JPEG"] = 1;
  std::vector<std::string> clips;
  for (int n = 1; n <= 12; ++n) clips.push_back("MVI_" + std::to_string(n) + ".MP4");
  EXPECT_EQ(savereport(report, clips),
            "Saved 1 picture (1 JPEG); left on the camera: 12 videos (MVI_1.MP4, MVI_2.MP4, MVI_3.MP4, MVI_4.MP4, "
            "MVI_5.MP4, MVI_6.MP4, MVI_7.MP4, MVI_8.MP4, MVI_9.MP4, MVI_10.MP4, and 2 more).");
}

}  // namespace
}  // namespace fotivo::test
