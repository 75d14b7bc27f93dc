// A picture saved from the camera reaches the disk before the index that lists it: its data and
// its thumbnail, then the directory that names both, then the index.
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "albums/addcatfm.h"
#include "tests/camera/camera_fixture.h"
#include "tests/support/flush_recorder.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

TEST_F(CameraTest, ASavedPictureAndItsDirectoryAreFlushedBeforeTheIndexNamesIt) {
  start("0,104,104,0,0,1\r\n");
  seam.onModal([this](QDialog&) {
    clearflushevents();
    window().Command3()->click();
    window().Command2()->click();
  });
  seam.onModal([](QDialog& dialog) {
    auto& form = static_cast<Addcatfm&>(dialog);
    form.addname()->setText("SHOT");
    form.addcatbt()->click();
  });
  main->item("Impcam")->trigger();
  ASSERT_EQ(main->state().model.piccount, 1);

  const picentry& picture = main->state().model.piclist[1];
  const std::string dir = fs::path(picture.imagefile).parent_path().string();
  const std::string album = fs::canonical(dir).string();  // as the open files tell it
  const long index = flushposition("rename " + dir + "/PHOTOIDX.IDX");
  ASSERT_LT(index, long(flushevents().size())) << "the index was written";
  const long data = flushposition("fsync " + fs::canonical(picture.imagefile).string());
  const long thumbnail = flushposition("rename " + picture.thumbfile);
  EXPECT_LT(data, index);
  EXPECT_LT(thumbnail, index);
  EXPECT_LT(flushposition("fsync " + album, std::max(data, thumbnail)), index)
      << "the directory names both before the index";
}

}  // namespace
}  // namespace fotivo::test
