// "Save All..." in the download window, on libgphoto2's directory-browse camera and on the
// simulated card.
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <set>

#include "import/batch_options.h"
#include "library/index_update.h"
#include "library/paths.h"
#include "tests/camera/camera_fixture.h"
#include "tests/camera_files/camera_files.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;
using tqsdk::test::directory_camera;
using tqsdk::test::make_jpeg;
using tqsdk::test::read_bytes;
using tqsdk::test::write_bytes;

class SaveAllTest : public CameraTest {
 protected:
  // Opens the download window, presses "Save All...", answers its dialog and leaves.
  void saveAll(bool newonly, bool deleteafter) {
    seam.onModal([this](QDialog&) {
      EXPECT_TRUE(window().saveall()->isEnabled());
      window().saveall()->click();
      window().Command2()->click();
    });
    seam.onModal([newonly, deleteafter](QDialog& dialog) {
      auto& options = static_cast<BatchOptions&>(dialog);
      EXPECT_EQ(options.windowTitle(), "Save All");
      EXPECT_TRUE(options.newonly()->isChecked());
      EXPECT_FALSE(options.deleteafter()->isChecked());
      options.newonly()->setChecked(newonly);
      options.deleteafter()->setChecked(deleteafter);
      options.findChild<QPushButton*>("confirm")->click();
    });
    main->item("Impcam")->trigger();
  }
  std::vector<picentry> records() { return readalbum(main->state().model.liblist[1].dir).entries; }
};

TEST_F(SaveAllTest, DirectoryCameraFillsTheAlbumAnotherTakesTheRestThenOnlyNewOnesAreSavedAndDeleted) {
  const fs::path folder = libraryDir().parent_path() / "camera";
  constexpr int pictures = 300;  // more than an album holds
  std::set<std::vector<uint8_t>> onCamera;
  for (int n = 0; n < pictures; ++n) {
    char taken[32];
    std::snprintf(taken, sizeof taken, "2024:05:%02d %02d:%02d:00", 1 + n / 60, n % 24, n % 60);
    const std::vector<uint8_t> bytes = make_jpeg(32 + n % 7, 24 + n % 5, {taken, "", 0, false});
    write_bytes(folder / "DCIM" / ("IMG_" + std::to_string(1000 + n) + ".JPG"), bytes);
    onCamera.insert(bytes);
  }
  ::setenv("TQSDK_CAMERA", directory_camera(folder).c_str(), 1);
  start("0,1,1,0,0,1\r\n");

  saveAll(true, false);
  EXPECT_EQ(seam.messages().back(),
            "Saved 256 pictures (256 JPEG). The album is full: it holds 256 pictures. The other 44 stay where they are; "
            "import them into another album.");
  ASSERT_EQ(records().size(), 256u);
  // Byte for byte as the camera holds them, under 8-character names.
  for (const picentry& picture : records()) {
    EXPECT_TRUE(onCamera.count(read_bytes(picture.imagefile))) << picture.imagefile;
    EXPECT_EQ(picture.name.size(), 8u);
  }

  // The last album named TEMP receives the imports: a second one takes the rest.
  const fs::path more = libraryDir() / "MORE";
  fs::create_directory(more);
  const std::string index = readFile((libraryDir() / "LIBIDX.IDX").string());
  writeFile((libraryDir() / "LIBIDX.IDX").string(), index + "#FALSE#,\"TEMP\",\"\",\"" + more.string() + "\"\r\n");
  start("");
  const auto inmore = [&] { return readalbum(more.string()).entries; };
  saveAll(true, false);
  EXPECT_EQ(seam.messages().back(), "Saved 44 pictures (44 JPEG), 256 already in the library skipped.");
  EXPECT_EQ(inmore().size(), 44u);
  EXPECT_EQ(records().size(), 256u);

  saveAll(true, false);
  EXPECT_EQ(seam.messages().back(), "Saved 0 pictures, 300 already in the library skipped.");
  EXPECT_EQ(inmore().size(), 44u);

  // Two new pictures: only they are stored, and only they leave the camera.
  write_bytes(folder / "DCIM" / "NEW_1.JPG", make_jpeg(50, 40, {"2025:01:01 10:00:00", "", 0, false}));
  write_bytes(folder / "DCIM" / "NEW_2.JPG", make_jpeg(52, 40, {"2025:01:01 10:01:00", "", 0, false}));
  saveAll(true, true);
  EXPECT_EQ(seam.messages().back(), "Saved 2 pictures (2 JPEG), 300 already in the library skipped; 2 deleted from the camera.");
  EXPECT_EQ(inmore().size(), 46u);
  EXPECT_FALSE(fs::exists(folder / "DCIM" / "NEW_1.JPG"));
  EXPECT_FALSE(fs::exists(folder / "DCIM" / "NEW_2.JPG"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "DCIM"), fs::directory_iterator()), pictures);
}

TEST_F(SaveAllTest, SimulatedCardSavesEveryPictureAndEmptiesTheCard) {
  start("0,104,104,0,0,0\r\n");
  saveAll(false, true);
  ASSERT_FALSE(seam.messages().empty());
  const std::size_t saved = records().size();
  ASSERT_GT(saved, 0u) << seam.messages().back().toStdString();
  EXPECT_EQ(seam.messages().back(), QString("Saved %1 pictures (%1 JPEG); %1 deleted from the camera.").arg(saved));
  for (const picentry& picture : records()) {
    EXPECT_EQ(fs::path(picture.imagefile).extension(), ".JPG");
    EXPECT_EQ(fs::path(picture.thumbfile).extension(), ".BMP");
  }
  // The camera window now tells no picture, and a second Save All is not offered.
  EXPECT_EQ(lines().back(), "Number of Pictures taken : 0");
}

// The native format keeps the simulated camera's own form with its JPEG copy, as one save does.
TEST_F(SaveAllTest, SimulatedCardInTheNativeFormatKeepsEachPictureWithItsJpegCopy) {
  start("0,104,104,0,1,0\r\n");
  saveAll(false, false);
  const std::size_t saved = records().size();
  ASSERT_GT(saved, 0u) << seam.messages().back().toStdString();
  EXPECT_EQ(seam.messages().back(), QString("Saved %1 pictures (%1 TQN).").arg(saved));
  for (const picentry& picture : records()) {
    EXPECT_EQ(fs::path(picture.imagefile).extension(), ".TQN");
    EXPECT_FALSE(QImage(QString::fromStdString(companionpath(picture.imagefile)), "JPEG").isNull()) << "its JPEG copy";
    EXPECT_FALSE(QImage(QString::fromStdString(picture.thumbfile)).isNull());
  }
}

}  // namespace
}  // namespace fotivo::test
