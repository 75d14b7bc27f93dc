// A real camera's HEIC, AVIF, WebP, TIFF and RAW pictures: counted, described and
// thumbnailed upright in sRGB, and delivered as JPEGs of the whole picture.
#include <cstdlib>
#include <functional>
#include <string>

#include "decode_jpeg.h"
#include "real_camera_fixture.h"
#include "tests/camera_files/heif_files.h"

namespace tqsdk::test {
namespace {

// A sample picture of the picture readers' tests (tests/pictures/make_samples).
std::vector<uint8_t> sample(const std::string& name) { return read_bytes(fs::path(FOTIVO_PICTURE_SAMPLES) / name); }

constexpr const char* taken = "2024:05:01 13:45:10";

// The test pattern (red, green, blue and white quadrants clockwise from the top left)
// stored turned, with the orientation that shows it upright, as each format holds that.
struct Case {
  const char* name;
  std::function<std::vector<uint8_t>()> make;
  bool dated;
};
const Case cases[] = {
    {"IMG_0001.HEIC", [] { return make_heif({.turned = true, .taken = taken}); }, true},
    {"IMG_0002.AVIF", [] { return make_heif({.avif = true, .turned = true, .taken = taken}); }, true},
    {"IMG_0003.WEBP", [] { return sample("rot6.webp"); }, true},
    {"IMG_0004.TIF", [] { return sample("rot6.tif"); }, false},
    {"IMG_0005.DNG", [] { return sample("sample.dng"); }, true},
};

struct Rgb {
  int r, g, b;
};
using Point = std::function<Rgb(uint32_t x, uint32_t y)>;

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << ") is not (" << want.r
                                       << ", " << want.g << ", " << want.b << ") within " << tolerance;
}

// The pattern upright in a picture of width x height points. A developed RAW is brightened
// and a thumbnail averaged, hence the tolerance.
::testing::AssertionResult shows_pattern(uint32_t width, uint32_t height, const Point& at) {
  const struct {
    uint32_t x, y;
    Rgb colour;
  } quadrants[] = {{width / 4, height / 4, {255, 0, 0}},
                   {3 * width / 4, height / 4, {0, 255, 0}},
                   {width / 4, 3 * height / 4, {0, 0, 255}},
                   {3 * width / 4, 3 * height / 4, {255, 255, 255}}};
  for (const auto& q : quadrants)
    if (auto result = near(at(q.x, q.y), q.colour, 48); !result) return result << " at " << q.x << ", " << q.y;
  return ::testing::AssertionSuccess();
}

// The host's thumbnail: blue-green-red rows from the bottom.
Point thumbnail_points(const uint8_t* thumb, uint32_t columns, uint32_t rows) {
  return [=](uint32_t x, uint32_t y) {
    const uint8_t* p = thumb + (size_t(rows - 1 - y) * columns + x) * 3;
    return Rgb{p[2], p[1], p[0]};
  };
}

Point picture_points(const Decoded& picture) {
  return [&picture](uint32_t x, uint32_t y) {
    const uint8_t* p = &picture.rgb[(size_t(y) * picture.width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
  };
}

class RealCameraFormatsTest : public RealCameraTest {
 protected:
  // The picture information with its thumbnail, for the generic camera (type 1).
  TQPictInfoRec described(Session& session, int16_t number, Guarded& thumb) {
    thumb = Guarded(80 * 60 * 3);
    TQPictInfoRec record{};
    record.thumbnail = thumb.data();
    EXPECT_EQ(TQGetCameraPictInfo(&session.camera, 1, -1, number, 1, &record, nullptr), 0);
    EXPECT_TRUE(thumb.guard_intact());
    return record;
  }
  // The picture's JPEG transfer, decoded.
  Decoded transfer(Session& session, const TQPictInfoRec& record) {
    int32_t size = -1;
    Guarded out(0);
    EXPECT_EQ(jpeg(session, record, 4 << 20, size, out), 0);
    EXPECT_TRUE(out.guard_intact());
    auto decoded = decode_jpeg(out.data(), size_t(std::max(size, 0)));
    EXPECT_TRUE(decoded) << "not a JPEG";
    return decoded ? std::move(*decoded) : Decoded{0, 0, {}};
  }
};

TEST_F(RealCameraFormatsTest, EveryFormatIsCountedDescribedAndDeliveredUpright) {
  for (const Case& c : cases) write_bytes(folder / "DCIM" / c.name, c.make());
  write_bytes(folder / "DCIM" / "NOTES.TXT", {'n', 'o'});
  Session session(1);
  open(session);
  ASSERT_EQ(picture_count(session), int(std::size(cases)));
  for (int16_t number = 1; number <= int16_t(std::size(cases)); ++number) {
    const Case& c = cases[number - 1];
    SCOPED_TRACE(c.name);
    Guarded thumb(0);
    const TQPictInfoRec record = described(session, number, thumb);
    EXPECT_EQ(record.word1, 64) << "the upright size";
    EXPECT_EQ(record.word2, 48);
    EXPECT_EQ(record.value2, 1) << "a quarter turn clockwise";
    if (c.dated) {
      EXPECT_EQ((std::vector<int>{record.year, record.month, record.day, record.hours, record.minutes, record.seconds}),
                (std::vector<int>{2024, 5, 1, 13, 45, 10}));
    }
    // The box fits the picture as the sensor saw it (45 x 60); the points are upright.
    ASSERT_EQ(record.thumbwidth, 60);
    ASSERT_EQ(record.thumbheight, 45);
    EXPECT_TRUE(shows_pattern(60, 45, thumbnail_points(thumb.data(), 60, 45))) << "the thumbnail";

    const Decoded picture = transfer(session, record);
    ASSERT_EQ(picture.width, 64u);
    ASSERT_EQ(picture.height, 48u);
    EXPECT_TRUE(shows_pattern(64, 48, picture_points(picture))) << "the picture";
  }
  close(session);
}

// Display P3's (200, 100, 80) is sRGB's (215, 93, 73).
TEST_F(RealCameraFormatsTest, DisplayP3ColoursArriveInSrgb) {
  for (const char* name : {"p3-icc.heic", "p3-nclx.avif", "p3.webp", "p3.tif"}) write_bytes(folder / name, sample(name));
  Session session(1);
  open(session);
  for (int16_t number = 1; number <= 4; ++number) {
    SCOPED_TRACE(number);
    Guarded thumb(0);
    const TQPictInfoRec record = described(session, number, thumb);
    EXPECT_TRUE(near(thumbnail_points(thumb.data(), record.thumbwidth, record.thumbheight)(10, 10), {215, 93, 73}, 6))
        << "the thumbnail";
    const Decoded picture = transfer(session, record);
    ASSERT_EQ(picture.width, 32u);
    EXPECT_TRUE(near(picture_points(picture)(16, 16), {215, 93, 73}, 6)) << "the picture";
  }
  close(session);
}

TEST_F(RealCameraFormatsTest, TheChosenQualityMakesTheJpeg) {
  Heif grainy;
  grainy.width = 320;
  grainy.height = 240;
  grainy.grain = true;
  write_bytes(folder / "IMG.HEIC", make_heif(grainy));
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
  write_bytes(folder / "A.JPG", make_jpeg(64, 48));
  Heif wide;
  wide.width = 90;
  write_bytes(folder / "B.HEIC", make_heif(wide));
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
  const std::vector<uint8_t> plain = make_jpeg(64, 48);
  write_bytes(folder / "A_SHARED.JPG", sample("phone.JPG"));
  write_bytes(folder / "B_JPEG.HEIC", plain);
  write_bytes(folder / "C_TEXT.HEIC", sample("text.HEIC"));
  Session session(1);
  open(session);
  ASSERT_EQ(picture_count(session), 3);
  const TQPictInfoRec shared = info(session, 1);
  EXPECT_EQ(shared.word1, 64);
  const Decoded picture = transfer(session, shared);
  EXPECT_TRUE(shows_pattern(picture.width, picture.height, picture_points(picture))) << "a JPEG made of the HEIC";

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
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = c.make();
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
      EXPECT_EQ(picture->width, 64u);
    }
  }
  close(session);
}

// A panorama comes as a JPEG and, as its native form, as its file.
TEST_F(RealCameraFormatsTest, APanoramaIsDeliveredAsAJpegAndAsItsFile) {
  const std::vector<uint8_t> file = make_png(9000, 40);
  write_bytes(folder / "PANO.PNG", file);
  Session session(1);
  open(session);
  const TQPictInfoRec record = info(session, 1);
  EXPECT_EQ(record.word1, 9000);
  EXPECT_EQ(transfer(session, record).width, 9000u);
  Guarded native(size_t(record.picturesize));
  TQMemBlock block = native.block();
  TQTransferExtra extra{};
  EXPECT_EQ(TQGetNativePicture(&session.camera, 1, -1, const_cast<TQPictInfoRec*>(&record), &block, &extra), 0);
  EXPECT_EQ(std::vector<uint8_t>(native.data(), native.data() + native.size), file);
  close(session);
}

// An editor that sets a picture's date may leave its Exif block behind the picture's data,
// beyond the head the information is read from: the date is read on, never taken from the
// file's time. The dates are set by exiftool; the Exif directory is moved behind 300 KB.
TEST_F(RealCameraFormatsTest, ADateBehindThePicturesDataIsReadOn) {
  for (const char* name : {"rot6.tif", "sample-front.dng"}) {
    const fs::path file = folder / name;
    write_bytes(file, sample(name));
    const std::string dated = "exiftool -q -overwrite_original -IFD0:ModifyDate= "
                              "-DateTimeOriginal='2023:02:03 04:05:06' " + file.string();
    ASSERT_EQ(std::system(dated.c_str()), 0) << name;
    const std::string behind = std::string(FOTIVO_EXIF_BEHIND) + " " + file.string() + " " + file.string() + " 300000";
    ASSERT_EQ(std::system(behind.c_str()), 0) << name;
  }
  Session session(1);
  open(session);
  for (int16_t number : {1, 2}) {
    const TQPictInfoRec record = info(session, number);
    EXPECT_EQ((std::vector<int>{record.year, record.month, record.day, record.hours, record.minutes, record.seconds}),
              (std::vector<int>{2023, 2, 3, 4, 5, 6}))
        << number;
  }
  close(session);
}

}  // namespace
}  // namespace tqsdk::test
