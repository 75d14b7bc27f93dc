// A real camera's JPEG and PNG files, its settings, and a camera that goes away.
#include <sys/time.h>

#include <cstring>
#include <ctime>

#include "decode_jpeg.h"
#include "real_camera_fixture.h"
#include "sdk/native_format.h"
#include "tqsdk_files.h"

namespace tqsdk::test {
namespace {

// Sets both the access and the modification time of the file to the given whole second, so a file
// without EXIF gets a known time. A failing utimes call fails the test, but ASSERT_EQ here returns
// only from this helper, not from the test that called it.
void set_time(const fs::path& file, std::time_t when) {
  const timeval times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimes(file.c_str(), times), 0);
}

// Four pictures and a text file are written, and the count of 4 shows the text file is skipped.
// The widths 100 to 103 are chosen so that picture n has word1 equal to 99 + n. This pins the
// order: A.PNG, then B.JPG, then IMG_0001 and IMG_0002 from DCIM/100CAMERA, each group sorted by
// name.
TEST_F(RealCameraTest, CountsThePicturesOfEveryFolderInTheCamerasOrder) {
  write_bytes(folder / "B.JPG", make_jpeg(101, 50));
  write_bytes(folder / "A.PNG", make_png(100, 50));
  write_bytes(folder / "DCIM" / "100CAMERA" / "IMG_0002.JPG", make_jpeg(103, 50));
  write_bytes(folder / "DCIM" / "100CAMERA" / "IMG_0001.JPG", make_jpeg(102, 50));
  write_bytes(folder / "NOTES.TXT", {'n', 'o'});
  Session session(1);
  open(session);
  EXPECT_EQ(picture_count(session), 4);
  for (int16_t number = 1; number <= 4; ++number) EXPECT_EQ(info(session, number).word1, 99 + number);
  // The serial is the number that ends the file's name, one that stays when pictures before it go.
  EXPECT_EQ((std::vector<int>{info(session, 1).word5, info(session, 2).word5, info(session, 3).word5,
                              info(session, 4).word5}),
            (std::vector<int>{0, 0, 1, 2}));
  // Deleting picture 3, IMG_0001.JPG, moves IMG_0002.JPG into slot 3. It keeps serial 2 rather
  // than taking the serial of its new place.
  ASSERT_EQ(TQDeletePicture(&session.camera, 1, -1, 3), 0);
  EXPECT_EQ(info(session, 3).word5, 2);
  // Only three pictures remain after the delete, so number 5 is out of range; -1000 is passed to
  // info as the answer it should get.
  info(session, 5, -1000);
  close(session);
}

TEST_F(RealCameraTest, InformationComesFromTheExifBlock) {
  // Orientation 6 is the EXIF value for a picture that must be turned a quarter turn clockwise to
  // stand upright. The first time string is the time taken and the second the time changed, as the
  // check on the date below shows.
  write_bytes(folder / "TURNED.JPG",
              make_jpeg(300, 200, {"2019:07:14 09:08:07", "2001:01:01 01:01:01", 6, true}));
  write_bytes(folder / "PLAIN.PNG", make_png(64, 48));
  std::tm when{};
  when.tm_year = 2015 - 1900;
  // tm_mon counts from 0, so 2 is March, which is why the expected month is 3.
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 5;
  when.tm_min = 6;
  when.tm_sec = 7;
  // An isdst of -1 lets mktime decide on daylight saving itself, so the local time 05:06:07 comes
  // back unchanged when the file's time is read.
  when.tm_isdst = -1;
  set_time(folder / "PLAIN.PNG", std::mktime(&when));
  Session session(104);
  open(session);
  TQPictInfoC specific{};
  // PLAIN.PNG sorts before TURNED.JPG by name, so the PNG is picture 1. Only picture 2 is given
  // the specific record to fill.
  const TQPictInfoRec png = info(session, 1), turned = info(session, 2, 0, &specific);
  EXPECT_EQ(png.word1, 64);
  EXPECT_EQ(png.value2, 0);
  EXPECT_EQ((std::vector<int>{png.year, png.month, png.day, png.hours, png.minutes, png.seconds}),
            (std::vector<int>{2015, 3, 4, 5, 6, 7}))
      << "a file without EXIF: the file's time";
  // The file stores 300×200; with orientation 6 the record swaps the two, giving width 200 and
  // height 300.
  EXPECT_EQ(turned.word1, 200) << "the upright picture's size";
  EXPECT_EQ(turned.word2, 300);
  EXPECT_EQ(turned.value2, 1) << "a quarter turn clockwise";
  EXPECT_EQ(specific.orientation, 1);
  EXPECT_EQ((std::vector<int>{turned.year, turned.month, turned.day, turned.hours, turned.minutes, turned.seconds}),
            (std::vector<int>{2019, 7, 14, 9, 8, 7}))
      << "the time taken, not the time changed";
  EXPECT_EQ(turned.picturesize, int32_t(fs::file_size(folder / "TURNED.JPG"))) << "the native form is the file";
  EXPECT_EQ(turned.workingsize, 0) << "the transfers need no working buffer of the host";
  close(session);
}

// Thumbnails in the host's layout: blue-green-red, bottom-up, in the type's box.
TEST_F(RealCameraTest, ThumbnailsComeFromTheExifThumbnailElseThePicture) {
  // Only 1.JPG gets an EXIF block with a thumbnail. 2.JPG has none, so its 80×60 thumbnail must be
  // scaled down from the 640×480 picture, a factor of 8 on each side.
  write_bytes(folder / "1.JPG", make_jpeg(640, 480, {"2019:07:14 09:08:07", "", 0, true}));
  write_bytes(folder / "2.JPG", make_jpeg(640, 480));
  Session session(1);
  open(session);
  for (int16_t number : {1, 2}) {
    // Exactly 80 × 60 × 3 = 14400 bytes, three per pixel. guard_intact afterwards shows that the
    // call wrote nothing past them.
    Guarded thumb(80 * 60 * 3);
    TQPictInfoRec record{};
    record.thumbnail = thumb.data();
    // The fifth argument is 1 here, with record.thumbnail pointing at the buffer. The call reports
    // the thumbnail's size in thumbwidth and thumbheight.
    ASSERT_EQ(TQGetCameraPictInfo(&session.camera, 1, -1, number, 1, &record, nullptr), 0);
    EXPECT_EQ(record.thumbwidth, 80);
    EXPECT_EQ(record.thumbheight, 60);
    EXPECT_TRUE(thumb.guard_intact());
    // Pixel at row 30, column 5 sits (30 × 80 + 5) × 3 = 7215 bytes in. Row 30 is the middle of 60
    // rows, so bottom-up order does not move it, and column 5 is well inside the left side. In
    // blue-green-red order, left[1] is green and left[2] is red.
    const uint8_t* left = thumb.data() + (30 * 80 + 5) * 3;
    if (number == 1) {
      EXPECT_GT(left[1], 200) << "the green EXIF thumbnail";
      EXPECT_LT(left[2], 60);
    } else {
      EXPECT_GT(left[2], 200) << "the red half, as red in the last byte";
      EXPECT_LT(left[0], 60);
    }
  }
  close(session);
}

TEST_F(RealCameraTest, AJpegArrivesByteForByteAndATooSmallBufferLearnsItsSize) {
  const std::vector<uint8_t> file = make_jpeg(640, 480, {"2019:07:14 09:08:07", "", 6, true});
  write_bytes(folder / "IMG.JPG", file);
  Session session(1);
  open(session);
  const TQPictInfoRec record = info(session, 1);
  int32_t size = -1;
  Guarded out(0);
  // A capacity of 1000 bytes is below the file's size, so the call answers -1022. It still reports
  // the full size in size, and the second call then passes that size as the capacity.
  EXPECT_EQ(jpeg(session, record, 1000, size, out), -1022);
  EXPECT_EQ(size, int32_t(file.size()));
  EXPECT_TRUE(out.guard_intact());
  ASSERT_EQ(jpeg(session, record, file.size(), size, out), 0);
  ASSERT_EQ(size, int32_t(file.size()));
  // The bytes are the file's own, EXIF and orientation 6 included: the JPEG is handed over without
  // being turned or encoded again.
  EXPECT_EQ(std::vector<uint8_t>(out.data(), out.data() + size), file);
  EXPECT_TRUE(out.guard_intact());
  close(session);
}

TEST_F(RealCameraTest, APngBecomesAJpegAndNativeIsTheFileAsItIs) {
  const std::vector<uint8_t> file = make_png(120, 90);
  write_bytes(folder / "A.PNG", file);
  Session session(104);
  open(session);
  TQPictInfoRec png = info(session, 1);
  int32_t size = -1;
  Guarded out(0);
  // The PNG has no JPEG form on the card, so this transfer encodes one. Decoding it and finding
  // width 120 shows it is the same picture, not turned.
  ASSERT_EQ(jpeg(session, png, 1000000, size, out), 0);
  const auto decoded = decode_jpeg(out.data(), size_t(size));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 120u);

  // The buffer is sized from the record's picturesize, which the earlier test showed equals the
  // file's size.
  Guarded native(size_t(png.picturesize));
  TQMemBlock block = native.block();
  TQTransferExtra extra{};
  ASSERT_EQ(TQGetNativePicture(&session.camera, 1, -1, &png, &block, &extra), 0);
  EXPECT_EQ(std::vector<uint8_t>(native.data(), native.data() + native.size), file);
  EXPECT_TRUE(native.guard_intact());
  // A record that tells another size is not filled with this file's bytes.
  png.picturesize = int32_t(file.size()) - 1;
  // The same block and record are reused, with only picturesize changed, and the call answers
  // -1009 instead of copying.
  EXPECT_EQ(TQGetNativePicture(&session.camera, 1, -1, &png, &block, &extra), -1009);
  close(session);
}

// Deleting picture 1 removes 1.JPG from the folder itself. 2.JPG, the one with width 65, then
// becomes picture 1.
TEST_F(RealCameraTest, DeleteRemovesTheFileFromTheCamera) {
  write_bytes(folder / "1.JPG", make_jpeg(64, 48));
  write_bytes(folder / "2.JPG", make_jpeg(65, 48));
  Session session(1);
  open(session);
  ASSERT_EQ(TQDeletePicture(&session.camera, 1, -1, 1), 0);
  EXPECT_FALSE(fs::exists(folder / "1.JPG"));
  EXPECT_EQ(picture_count(session), 1);
  EXPECT_EQ(info(session, 1).word1, 65);
  close(session);
}

// The camera library's own calls on its files: a clip read in pieces of the host's choosing,
// told by its place among the other files, and deleted.
TEST_F(RealCameraTest, AnotherFileIsReadInPiecesAndDeleted) {
  // 3,000,017 bytes is not a multiple of the 1,048,576-byte piece. The reads therefore return two
  // full pieces and then one of 902,865 bytes. Each byte is k × 31 shifted right by 3, so a piece
  // read at the wrong offset would not match.
  std::vector<uint8_t> clip(3 * 1000 * 1000 + 17);
  for (size_t k = 0; k < clip.size(); ++k) clip[k] = uint8_t(k * 31 >> 3);
  write_bytes(folder / "DCIM" / "MVI_0001.MP4", clip);
  write_bytes(folder / "DCIM" / "MVI_0002.MOV", {'m', 'o', 'o', 'v'});
  // The MP4 and MOV files count as other files and the JPG as a picture. By name, MVI_0001.MP4 is
  // other file 0 and MVI_0002.MOV is other file 1.
  write_bytes(folder / "DCIM" / "IMG_0001.JPG", make_jpeg(64, 48));
  Session session(1);
  open(session);
  uint64_t size = 0;
  int64_t mtime = 0;
  ASSERT_EQ(TQFileInfo(session.area, TQFilesOthers, 0, &size, &mtime), 0);
  EXPECT_EQ(size, clip.size());
  EXPECT_GT(mtime, 0);
  std::vector<uint8_t> read;
  std::vector<uint8_t> piece(1 << 20);
  // Each read starts where the bytes gathered so far end. The loop stops on 0 at the end or on any
  // negative code; a negative code leaves read short, so the comparison below fails.
  for (int32_t got; (got = TQFileRead(session.area, TQFilesOthers, 0, read.size(), piece.data(), int32_t(piece.size()))) > 0;)
    read.insert(read.end(), piece.begin(), piece.begin() + got);
  EXPECT_EQ(read, clip);
  // An offset past the end answers 0, the same as reaching the end, not an error.
  EXPECT_EQ(TQFileRead(session.area, TQFilesOthers, 0, clip.size() + 5, piece.data(), 10), 0) << "past the end";
  for (const int32_t index : {-1, 2})
    EXPECT_EQ(TQFileRead(session.area, TQFilesOthers, index, 0, piece.data(), 10), -1000) << index;
  EXPECT_EQ(TQFileRead(session.area, TQFilesOthers, 0, 0, nullptr, 10), -1000);

  ASSERT_EQ(TQFileDelete(session.area, TQFilesOthers, 0), 0);
  EXPECT_FALSE(fs::exists(folder / "DCIM" / "MVI_0001.MP4"));
  ASSERT_EQ(TQFileInfo(session.area, TQFilesOthers, 0, &size, &mtime), 0);
  // The four-byte MOV file is now other file 0. The picture count of 1 shows that deleting another
  // file leaves the pictures alone.
  EXPECT_EQ(size, 4u) << "the next file moved up";
  EXPECT_EQ(picture_count(session), 1);
  close(session);
  EXPECT_EQ(TQFileRead(session.area, TQFilesOthers, 0, 0, piece.data(), 10), -1013) << "a session closed";
}

TEST_F(RealCameraTest, ACameraThatGoesAwayAnswersACode) {
  write_bytes(folder / "1.JPG", make_jpeg(64, 48));
  write_bytes(folder / "2.JPG", make_jpeg(64, 48));
  Session session(1);
  open(session);
  const TQPictInfoRec record = info(session, 1);
  info(session, 2);  // the picture last read is kept, so picture 1 must come from the camera again
  // Removes the whole folder the camera reads, while the session stays open.
  fs::remove_all(folder);
  // Gone, or no longer answering: either code, never a picture.
  const auto gone = [](int16_t code) { return code == -1002 || code == -1006; };
  TQPictInfoRec again{};
  EXPECT_PRED1(gone, TQGetCameraPictInfo(&session.camera, 1, -1, 1, 0, &again, nullptr));
  int32_t size = -1;
  Guarded out(0);
  // The record read before the removal still names picture 1, but its bytes must come from the
  // folder that is now gone.
  EXPECT_PRED1(gone, jpeg(session, record, 1000000, size, out));
  close(session);
  // With the folder gone the driver still opens, but the camera does not.
  EXPECT_EQ(TQOpenDriver(0, &session.driver), 0);
  EXPECT_NE(TQOpenCamera(&session.camera), 0);
  EXPECT_EQ(TQCloseDriver(&session.driver), 0);
}

TEST_F(RealCameraTest, AnEmptyCameraHasNoPictures) {
  Session session(104);
  open(session);
  EXPECT_EQ(picture_count(session), 0);
  // With no pictures, even number 1 is out of range and answers -1000.
  info(session, 1, -1000);
  close(session);
}

TEST_F(RealCameraTest, AFileWithADamagedHeaderGivesACode) {
  // A twelve-byte file whose header ends early. It is still counted as a picture, but reading its
  // information answers -1009.
  write_bytes(folder / "BAD.JPG", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1});
  Session session(1);
  open(session);
  EXPECT_EQ(picture_count(session), 1);
  TQPictInfoRec record = info(session, 1, -1009);
  // number and workingsize are set by hand so that the transfer is asked for this picture even
  // though reading its information failed. The transfer answers -1009 as well.
  record.number = 1;
  record.workingsize = 1000;
  int32_t size = -1;
  Guarded out(0);
  EXPECT_EQ(jpeg(session, record, 1000000, size, out), -1009);
  close(session);
}

TEST_F(RealCameraTest, WhatTheCameraDoesNotOfferAnswersNotSupported) {
  write_bytes(folder / "1.JPG", make_jpeg(64, 48));
  Session session(101);
  open(session);
  TQPictInfoRec record{};
  EXPECT_EQ(TQTakePicture(&session.camera, 1, 0, &record, nullptr), -1003) << "no capture";
  TQPreviewInfoRec preview{};
  EXPECT_EQ(TQPreviewGetInfo(&session.camera, &preview), -1003) << "no live view";
  int32_t albums = -1;
  // The place for the album count is passed as an integer, through reinterpret_cast to uintptr_t.
  EXPECT_EQ(TQAlbumGetAvailable(&session.camera, reinterpret_cast<uintptr_t>(&albums)), -1003) << "no albums";
  EXPECT_EQ(TQCopyMemToCard(&session.camera, 1, -1), -1003) << "no internal memory";
  EXPECT_EQ(TQGetCameraPictInfo(&session.camera, 1, 0, 1, 0, &record, nullptr), -1000) << "album 0 is not there";
  EXPECT_EQ(TQGetCameraPictInfo(&session.camera, 2, -1, 1, 0, &record, nullptr), -1000) << "the memory is empty";
  close(session);
}

TEST_F(RealCameraTest, SettingsAreKeptForTheCamera) {
  Session session(104);
  open(session);
  char owner[32] = "A. Photographer";
  TQConfigRec config{};
  config.text = owner;
  ASSERT_EQ(TQGetConfig(&session.camera, &config, nullptr), 0);
  // TQGetConfig may write the stored text into owner, so the name is written back before
  // TQSetConfig.
  std::strcpy(owner, "A. Photographer");
  ASSERT_EQ(TQSetConfig(&session.camera, &config, nullptr), 0);
  close(session);
  open(session);
  // owner is cleared before the second TQGetConfig, so the name found afterwards can only have
  // come from what the camera kept across the close and reopen.
  std::memset(owner, 0, sizeof owner);
  ASSERT_EQ(TQGetConfig(&session.camera, &config, nullptr), 0);
  EXPECT_STREQ(owner, "A. Photographer");
  close(session);
}

class ChoiceTest : public CameraTest {
 protected:
  // Clears the two variables the tests here set, so that a choice made in one test does not reach
  // the next.
  void TearDown() override {
    unsetenv("TQSDK_CAMERA");
    unsetenv("XDG_DATA_HOME");
    CameraTest::TearDown();
  }
  // Opens the driver and the camera and closes both again, closing the camera only if it opened.
  // It returns the camera's opening code, or 0.
  int16_t opening() {
    Session session(104);
    EXPECT_EQ(TQOpenDriver(0, &session.driver), 0);
    const int16_t code = TQOpenCamera(&session.camera);
    if (code == 0) {
      EXPECT_EQ(TQCloseCamera(&session.camera), 0);
    }
    EXPECT_EQ(TQCloseDriver(&session.driver), 0);
    return code;
  }
};

TEST_F(ChoiceTest, WithoutANamedCameraNoSamplePicturesAreShown) {
  unsetenv("TQSDK_CARD");
  setenv("XDG_DATA_HOME", root.c_str(), 1);
  // Without TQSDK_CARD or TQSDK_CAMERA there is nothing to open, so the answer is -1002. No sample
  // card is made under XDG_DATA_HOME, unlike the case where the camera is named "card".
  EXPECT_EQ(opening(), -1002);
  EXPECT_FALSE(fs::exists(root / "fotivo" / "card"));
}

TEST_F(ChoiceTest, TheCameraIsNamedByItsKindAndPlace) {
  EXPECT_EQ(opening(), 0) << "TQSDK_CARD names the card";
  setenv("TQSDK_CAMERA", ("card:" + card.string()).c_str(), 1);
  EXPECT_EQ(opening(), 0);
  setenv("TQSDK_CAMERA", ("card:" + (root / "nowhere").string()).c_str(), 1);
  // A card kind whose folder does not exist answers -1005, the same as a missing TQSDK_CARD
  // folder.
  EXPECT_EQ(opening(), -1005);
  // Unknown kinds, and a gphoto2 name that is empty or not found, all answer -1002.
  for (const std::string unknown : {"gphoto2:No Such Camera@disk:/tmp", "film", "gphoto2:@"}) {
    setenv("TQSDK_CAMERA", unknown.c_str(), 1);
    EXPECT_EQ(opening(), -1002) << unknown;
  }
  setenv("TQSDK_CAMERA", directory_camera(root).c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  EXPECT_EQ(opening(), 0);
}

}  // namespace
}  // namespace tqsdk::test
