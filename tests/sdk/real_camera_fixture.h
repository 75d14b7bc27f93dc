// A real camera through libgphoto2: its own "Directory Browse" camera on a folder of
// picture files made here, as a USB camera would hold them.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "camera_fixture.h"
#include "tests/camera_files/camera_files.h"

namespace tqsdk::test {

class RealCameraTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    folder = root / "camera";
    fs::create_directories(folder);
    setenv("TQSDK_CAMERA", directory_camera(folder).c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TQSDK_CAMERA");
    unsetenv("XDG_DATA_HOME");
    CameraTest::TearDown();
  }
  TQPictInfoRec info(Session& session, int16_t number, int16_t expected = 0, void* specific = nullptr) {
    TQPictInfoRec record{};
    EXPECT_EQ(TQGetCameraPictInfo(&session.camera, 1, -1, number, 0, &record, specific), expected) << number;
    return record;
  }
  // The JPEG transfer at a quality code into a buffer of `capacity` bytes: the code, and
  // the size answered.
  int16_t jpeg(Session& session, const TQPictInfoRec& record, size_t capacity, int32_t& size, Guarded& out,
               int32_t quality = 1) {
    Guarded working(size_t(std::max(record.workingsize, 0)));
    out = Guarded(capacity);
    TQMemBlock block1 = working.block(), block2 = out.block();
    TQTransferExtra extra{};
    return TQGetCameraPictureAsJPEG(&session.camera, 1, -1, const_cast<TQPictInfoRec*>(&record), quality, &size,
                                    &block1, &block2, &extra);
  }

  fs::path folder;
};

}  // namespace tqsdk::test
