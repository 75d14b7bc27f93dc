// A real camera's HEIC, AVIF, WebP, TIFF and RAW pictures: counted, described and
// thumbnailed upright in sRGB, and delivered as JPEGs of the whole picture.
#include <cstdlib>
#include <string>

#include "decode_jpeg.h"
#include "real_camera_fixture.h"
#include "tests/camera_files/picture_files.h"

namespace tqsdk::test {
namespace {

struct Case {
  Format format;
  const char* name;
  int tolerance;  // of the colours delivered, by the format's loss
};

// The sample's left half, in sRGB and as Display P3's numbers become in sRGB.
constexpr Rgb red{200, 60, 60}, p3red{217, 42, 52};

// A DNG is developed with LibRaw's defaults, which brighten it: only its hues are checked.
const Case cases[] = {
    {Format::heic, "IMG_0001.HEIC", 12}, {Format::avif, "IMG_0002.AVIF", 12}, {Format::webp, "IMG_0003.WEBP", 12},
    {Format::tiff, "IMG_0004.TIF", 2},   {Format::dng, "IMG_0005.DNG", 70},
};

::testing::AssertionResult near(const uint8_t* point, Rgb expected, int tolerance) {
  const int got[3] = {point[0], point[1], point[2]}, want[3] = {expected.r, expected.g, expected.b};
  for (int c = 0; c < 3; ++c)
    if (std::abs(got[c] - want[c]) > tolerance)
      return ::testing::AssertionFailure() << "(" << got[0] << ", " << got[1] << ", " << got[2] << ") is not ("
                                           << want[0] << ", " << want[1] << ", " << want[2] << ") within "
                                           << tolerance;
  return ::testing::AssertionSuccess();
}

// A red point over a blue one: turned a quarter clockwise, the left half is the top.
::testing::AssertionResult red_over_blue(const uint8_t* top, const uint8_t* bottom) {
  if (top[0] > top[2] + 80 && bottom[2] > bottom[0] + 80) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "top (" << int(top[0]) << ", " << int(top[1]) << ", " << int(top[2])
                                       << "), bottom (" << int(bottom[0]) << ", " << int(bottom[1]) << ", "
                                       << int(bottom[2]) << ")";
}

Sample turned_sample() {
  Sample sample;
  sample.width = 120;
  sample.height = 80;
  sample.orientation = 6;
  sample.taken = "2022:08:09 10:11:12";
  return sample;
}

class RealCameraFormatsTest : public RealCameraTest {
 protected:
  // The picture's JPEG transfer, decoded.
  Decoded transfer(Session& session, const TQPictInfoRec& record, int32_t quality = 1) {
    int32_t size = -1;
    Guarded out(0);
    EXPECT_EQ(jpeg(session, record, 4 << 20, size, out, quality), 0);
    EXPECT_TRUE(out.guard_intact());
    auto decoded = decode_jpeg(out.data(), size_t(std::max(size, 0)));
    EXPECT_TRUE(decoded) << "not a JPEG";
    return decoded ? std::move(*decoded) : Decoded{0, 0, {}};
  }
};

TEST_F(RealCameraFormatsTest, EveryFormatIsCountedDescribedAndDeliveredUpright) {
  for (const Case& c : cases) write_bytes(folder / "DCIM" / c.name, make_picture(c.format, turned_sample()));
  write_bytes(folder / "DCIM" / "NOTES.TXT", {'n', 'o'});
  Session session(1);
  open(session);
  ASSERT_EQ(picture_count(session), int(std::size(cases)));
  for (int16_t number = 1; number <= int16_t(std::size(cases)); ++number) {
    const Case& c = cases[number - 1];
    SCOPED_TRACE(c.name);
    Guarded thumb(80 * 60 * 3);
    TQPictInfoRec record{};
    record.thumbnail = thumb.data();
    ASSERT_EQ(TQGetCameraPictInfo(&session.camera, 1, -1, number, 1, &record, nullptr), 0);
    EXPECT_EQ(record.word1, 80) << "the upright size";
    EXPECT_EQ(record.word2, 120);
    EXPECT_EQ(record.value2, 1) << "a quarter turn clockwise";
    EXPECT_EQ((std::vector<int>{record.year, record.month, record.day, record.hours, record.minutes, record.seconds}),
              (std::vector<int>{2022, 8, 9, 10, 11, 12}));
    // The host's thumbnail: the box fits the picture as the sensor saw it, 80 x 53; the
    // points are upright, blue-green-red rows from the bottom.
    ASSERT_EQ(record.thumbwidth, 53);
    ASSERT_EQ(record.thumbheight, 80);
    const uint8_t* top = thumb.data() + (75 * 53 + 26) * 3;
    const uint8_t* bottom = thumb.data() + (5 * 53 + 26) * 3;
    const uint8_t topred[3] = {top[2], top[1], top[0]}, bottomred[3] = {bottom[2], bottom[1], bottom[0]};
    EXPECT_TRUE(red_over_blue(topred, bottomred)) << "the thumbnail";
    EXPECT_TRUE(thumb.guard_intact());

    const Decoded picture = transfer(session, record);
    EXPECT_EQ(picture.width, 80u);
    EXPECT_EQ(picture.height, 120u);
    if (picture.rgb.empty()) continue;
    const uint8_t* left = &picture.rgb[(20 * 80 + 40) * 3];
    EXPECT_TRUE(red_over_blue(left, &picture.rgb[(100 * 80 + 40) * 3])) << "the picture";
    EXPECT_TRUE(near(left, red, c.tolerance));
  }
  close(session);
}

TEST_F(RealCameraFormatsTest, DisplayP3ColoursArriveInSrgb) {
  for (const Case& c : {cases[0], cases[2], cases[3]}) {
    Sample sample;
    sample.displayp3 = true;
    write_bytes(folder / c.name, make_picture(c.format, sample));
  }
  Session session(1);
  open(session);
  for (int16_t number = 1; number <= 3; ++number) {
    SCOPED_TRACE(number);
    Guarded thumb(80 * 60 * 3);
    TQPictInfoRec record{};
    record.thumbnail = thumb.data();
    ASSERT_EQ(TQGetCameraPictInfo(&session.camera, 1, -1, number, 1, &record, nullptr), 0);
    const uint8_t* left = thumb.data() + (30 * 80 + 10) * 3;
    const uint8_t leftrgb[3] = {left[2], left[1], left[0]};
    EXPECT_TRUE(near(leftrgb, p3red, 12)) << "the thumbnail";
    const Decoded picture = transfer(session, record);
    ASSERT_EQ(picture.width, 64u);
    EXPECT_TRUE(near(&picture.rgb[(24 * 64 + 10) * 3], p3red, 12)) << "the picture";
  }
  close(session);
}

TEST_F(RealCameraFormatsTest, TheChosenQualityMakesTheJpeg) {
  Sample sample;
  sample.width = 640;
  sample.height = 480;
  write_bytes(folder / "IMG.WEBP", make_picture(Format::webp, sample));
  Session session(1);
  open(session);
  const TQPictInfoRec record = info(session, 1);
  int32_t low = -1, high = -1;
  Guarded out(0);
  ASSERT_EQ(jpeg(session, record, 4 << 20, low, out, 0), 0);
  ASSERT_EQ(jpeg(session, record, 4 << 20, high, out, 2), 0);
  EXPECT_LT(low, high);
  int32_t needed = -1;
  EXPECT_EQ(jpeg(session, record, size_t(high) - 1, needed, out, 2), -1022) << "a buffer too small";
  EXPECT_EQ(needed, high);
  EXPECT_TRUE(out.guard_intact());
  close(session);
}

// libgphoto2's directory-browse camera lists no HEIC: it is found on the disk, in its
// place among the names libgphoto2 lists, and deleted there.
TEST_F(RealCameraFormatsTest, AHeicTakesItsPlaceAmongTheListedFilesAndIsDeleted) {
  Sample sample;
  sample.width = 90;
  write_bytes(folder / "A.JPG", make_jpeg(64, 48));
  write_bytes(folder / "B.HEIC", make_picture(Format::heic, sample));
  write_bytes(folder / "C.JPG", make_jpeg(70, 48));
  Session session(1);
  open(session);
  ASSERT_EQ(picture_count(session), 3);
  EXPECT_EQ(info(session, 2).word1, 90);
  ASSERT_EQ(TQDeletePicture(&session.camera, 1, -1, 2), 0);
  EXPECT_FALSE(fs::exists(folder / "B.HEIC"));
  EXPECT_EQ(picture_count(session), 2);
  EXPECT_EQ(info(session, 2).word1, 70);
  close(session);
}

// Phones name a shared HEIC .JPG: it is read as what its bytes are.
TEST_F(RealCameraFormatsTest, APictureIsReadByItsBytesNotItsName) {
  const std::vector<uint8_t> heic = make_picture(Format::heic, turned_sample());
  const std::vector<uint8_t> plain = make_jpeg(64, 48);
  write_bytes(folder / "A_SHARED.JPG", heic);
  write_bytes(folder / "B_JPEG.HEIC", plain);
  write_bytes(folder / "C_TEXT.HEIC", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
  Session session(1);
  open(session);
  ASSERT_EQ(picture_count(session), 3);
  const TQPictInfoRec shared = info(session, 1);
  EXPECT_EQ(shared.word1, 80);
  const Decoded picture = transfer(session, shared);
  EXPECT_EQ(picture.width, 80u) << "a JPEG made of the HEIC";

  const TQPictInfoRec named = info(session, 2);
  int32_t size = -1;
  Guarded out(0);
  ASSERT_EQ(jpeg(session, named, 1 << 20, size, out), 0);
  EXPECT_EQ(std::vector<uint8_t>(out.data(), out.data() + size), plain) << "a JPEG byte for byte";

  TQPictInfoRec text = info(session, 3, -1009);
  text.number = 3;
  EXPECT_EQ(jpeg(session, text, 1 << 20, size, out), -1009);
  close(session);
}

// Cut short: what could be decoded, or the code for a damaged picture.
TEST_F(RealCameraFormatsTest, ACutShortFileGivesWhatCouldBeDecodedOrACode) {
  Sample sample = turned_sample();
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = make_picture(c.format, sample);
    bytes.resize(bytes.size() / 3);
    write_bytes(folder / c.name, bytes);
  }
  Session session(1);
  open(session);
  for (int16_t number = 1; number <= int16_t(std::size(cases)); ++number) {
    SCOPED_TRACE(cases[number - 1].name);
    TQPictInfoRec record{};
    const int16_t described = TQGetCameraPictInfo(&session.camera, 1, -1, number, 0, &record, nullptr);
    EXPECT_TRUE(described == 0 || described == -1009) << described;
    record.number = number;
    int32_t size = -1;
    Guarded out(0);
    const int16_t delivered = jpeg(session, record, 4 << 20, size, out);
    EXPECT_TRUE(delivered == 0 || delivered == -1009) << delivered;
    EXPECT_TRUE(out.guard_intact());
    if (delivered == 0) {
      const auto picture = decode_jpeg(out.data(), size_t(size));
      ASSERT_TRUE(picture) << "what could be decoded, as a JPEG";
      EXPECT_EQ(picture->width, 80u);
    }
  }
  close(session);
}

// Wider than the native form can hold: the JPEG still comes.
TEST_F(RealCameraFormatsTest, APanoramaWiderThanTheNativeFormIsDeliveredAsAJpeg) {
  Sample sample;
  sample.width = 9000;
  sample.height = 40;
  write_bytes(folder / "PANO.WEBP", make_picture(Format::webp, sample));
  Session session(1);
  open(session);
  const TQPictInfoRec record = info(session, 1);
  EXPECT_EQ(record.word1, 9000);
  EXPECT_EQ(transfer(session, record).width, 9000u);
  Guarded native(size_t(record.picturesize));
  TQMemBlock block = native.block();
  TQTransferExtra extra{};
  EXPECT_EQ(TQGetNativePicture(&session.camera, 1, -1, const_cast<TQPictInfoRec*>(&record), &block, &extra), -1009);
  close(session);
}

}  // namespace
}  // namespace tqsdk::test
