// Downloads from a real camera through the bridge and the camera library: libgphoto2's
// "Directory Browse" camera on a folder of picture files made here, set up as a user sets
// up a real camera ("Generic Camera" on "AutoPort").
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>

#include "albums/addcatfm.h"
#include "camera/bridge_binding.h"
#include "library/paths.h"
#include "tests/camera/camera_fixture.h"
#include "tests/camera_files/camera_files.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;
using tqsdk::test::directory_camera;
using tqsdk::test::make_jpeg;
using tqsdk::test::make_png;
using tqsdk::test::read_bytes;
using tqsdk::test::write_bytes;

// Port 0 ("AutoPort"), the generic camera (type 1), the fastest bit rate, then the format
// (0 JPEG, 1 native) and the JPEG quality.
std::string genericCamera(int format) { return "0,1,1,0," + std::to_string(format) + ",1\r\n"; }

// Each test gets a fresh folder beside the library directory and points the bridge's camera at it
// through TQSDK_CAMERA as a directory-browse camera.
class RealCameraWindowTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    folder = libraryDir().parent_path() / "camera";
    fs::create_directories(folder);
    ::setenv("TQSDK_CAMERA", directory_camera(folder).c_str(), 1);
  }
  // Queues a handler that names the next Camera Import form and adds the picture.
  void name(const QString& text) {
    seam.onModal([text](QDialog& dialog) {
      auto& form = static_cast<Addcatfm&>(dialog);
      form.addname()->setText(text);
      form.addcatbt()->click();
    });
  }
  std::vector<fs::path> tempFiles() {
    std::vector<fs::path> files;
    std::error_code error;
    // With an error_code, a missing or unreadable TEMP yields no entries instead of throwing; the
    // album index is left out so only pictures count.
    for (const auto& entry : fs::directory_iterator(libraryDir() / "TEMP", error))
      if (entry.path().filename() != "PHOTOIDX.IDX") files.push_back(entry.path());
    return files;
  }

  fs::path folder;
};

TEST_F(RealCameraWindowTest, ALargeJpegIsSavedByteForByteWithItsThumbnail) {
  // Larger than the window's first buffer, so the camera library names the room it needs.
  const std::vector<uint8_t> large =
      make_jpeg(2000, 1500, {"2021:05:06 07:08:09", "", 6, true}, 95, true);
  // The noisy detail and quality 95 push the file past a million bytes.
  ASSERT_GT(large.size(), 1000000u);
  write_bytes(folder / "DCIM" / "100CAMERA" / "IMG_0001.JPG", large);
  write_bytes(folder / "DCIM" / "100CAMERA" / "IMG_0002.PNG", make_png(64, 48));
  // Only the JPEG and the PNG count as pictures and the text file does not, hence 2 below.
  write_bytes(folder / "DCIM" / "100CAMERA" / "NOTES.TXT", {'x'});
  start(genericCamera(0));
  seam.onModal([this](QDialog&) {
    EXPECT_EQ(lines().back(), "Number of Pictures taken : 2");
    window().Command1()->click();
    EXPECT_EQ(lines()[0], "Picture number : 1");
    // The EXIF thumbnail is uniformly green, so two distant pixels match and the green channel is
    // high.
    EXPECT_EQ(window().thumbnail().pixel(5, 5), window().thumbnail().pixel(40, 40)) << "the green EXIF thumbnail";
    EXPECT_GT(qGreen(window().thumbnail().pixel(5, 5)), 200);
    window().Command3()->click();
    // The second picture is the PNG, saved after the JPEG, and the two queued names go to them in
    // that order.
    window().VScroll1()->setValue(2);
    window().Command3()->click();
    window().Command2()->click();
  });
  name("LARGE");
  name("PNG");
  main->item("Impcam")->trigger();
  const Model& model = main->state().model;
  ASSERT_EQ(model.piccount, 2);
  // The large JPEG is stored exactly as the camera holds it, not re-encoded.
  EXPECT_EQ(read_bytes(model.piclist[1].imagefile), large) << "the camera's own file";
  EXPECT_EQ(QImage(QString::fromStdString(model.piclist[2].imagefile)).size(), QSize(64, 48));
  EXPECT_FALSE(QImage(QString::fromStdString(model.piclist[1].thumbfile)).isNull());
}

TEST_F(RealCameraWindowTest, DeleteThroughTheBridgeRemovesTheFileFromTheCamera) {
  write_bytes(folder / "A.JPG", make_jpeg(64, 48));
  write_bytes(folder / "B.JPG", make_jpeg(64, 48));
  start(genericCamera(0));
  ASSERT_TRUE(window().activate());
  BridgeBinding bridge;
  // Binds the deletion export directly, bypassing the window, and calls it on the open session; 0
  // is TQ_NoErr, and A.JPG disappears.
  auto deletePicture = bridge.bind<decltype(&TQILDeletePicture)>("_TQILDeletePicture@16");
  EXPECT_EQ(deletePicture(&main->state().camsession, 1, -1, 1), 0);
  EXPECT_FALSE(fs::exists(folder / "A.JPG"));
  // getcamdata reads the camera again, and the status shows the one picture left.
  EXPECT_TRUE(window().getcamdata());
  EXPECT_EQ(lines().back(), "Number of Pictures taken : 1");
  window().closeSession();
}

TEST_F(RealCameraWindowTest, ACameraThatGoesAwayLeavesNoFileAndNoRecord) {
  write_bytes(folder / "A.JPG", make_jpeg(640, 480));
  start(genericCamera(0));
  seam.onModal([&](QDialog&) {
    // Removing the folder after the window has opened makes the save fail inside the camera
    // library.
    fs::remove_all(folder);
    window().Command3()->click();
    window().Command2()->click();
  });
  main->item("Impcam")->trigger();
  // Unplugged, or its files gone: the camera library's code for the failure.
  EXPECT_TRUE(seam.messages().back().startsWith("Get picture TQ_")) << seam.messages().back().toStdString();
  // Any error name but TQ_NoErr is accepted, since the exact code comes from the camera library.
  EXPECT_NE(seam.messages().back(), "Get picture TQ_NoErr");
  EXPECT_EQ(main->state().model.piccount, 0);
  EXPECT_TRUE(tempFiles().empty());
}

TEST_F(RealCameraWindowTest, AnEmptyCameraHasNothingToView) {
  start(genericCamera(0));
  seam.onModal([&](QDialog&) {
    EXPECT_EQ(lines().back(), "Number of Pictures taken : 0");
    EXPECT_FALSE(window().Command1()->isEnabled());
    window().Command2()->click();
  });
  main->item("Impcam")->trigger();
  EXPECT_FALSE(main->state().camopen);
}

TEST_F(RealCameraWindowTest, WithoutACameraTheWindowSaysSo) {
  ::unsetenv("TQSDK_CAMERA");
  // With no camera given, opening reports the not-connected code, and no session stays open.
  start(genericCamera(0));
  main->item("Impcam")->trigger();
  EXPECT_EQ(seam.messages().back(), "Open camera TQ_CameraNotConnected");
  EXPECT_FALSE(main->state().camopen);
}

}  // namespace
}  // namespace fotivo::test
