// The picture readers on sample files that the formats' own tools made: formats told by
// their bytes, pictures upright and in sRGB by their pixels, cheaper small renditions, and
// damaged, cut-short and oversized files.
#include "pictures/pictures.h"

#include <gtest/gtest.h>

#include "pictures/codecs.h"
#include "pictures/orientation.h"
#include "tests/camera_files/heif_files.h"

#include <dlfcn.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pictures {
namespace {

std::vector<std::uint8_t> sample(const std::string& name) {
  std::ifstream in(std::string(FOTIVO_PICTURE_SAMPLES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Rgb {
  int r, g, b;
};

Rgb at(const Picture& picture, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* p = picture.rgb.data() + (std::size_t(y) * picture.width + x) * 3;
  return {p[0], p[1], p[2]};
}

bool near(Rgb got, Rgb want, int within) {
  return std::abs(got.r - want.r) <= within && std::abs(got.g - want.g) <= within &&
         std::abs(got.b - want.b) <= within;
}

std::string text(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// The test pattern upright: red, green, blue and white quadrants clockwise from the top left
// (blue below red), at any size.
void expect_pattern(const Picture& picture, const std::string& name) {
  ASSERT_FALSE(picture.rgb.empty()) << name;
  ASSERT_EQ(picture.rgb.size(), std::size_t(picture.width) * picture.height * 3) << name;
  const std::uint32_t w = picture.width, h = picture.height;
  const struct {
    std::uint32_t x, y;
    Rgb colour;
  } quadrants[] = {{w / 4, h / 4, {255, 0, 0}},
                   {3 * w / 4, h / 4, {0, 255, 0}},
                   {w / 4, 3 * h / 4, {0, 0, 255}},
                   {3 * w / 4, 3 * h / 4, {255, 255, 255}}};
  for (const auto& q : quadrants)
    EXPECT_TRUE(near(at(picture, q.x, q.y), q.colour, 48))
        << name << " at " << q.x << "," << q.y << ": " << text(at(picture, q.x, q.y));
}

struct Sample {
  const char* name;
  Format format;
  int orientation;
};

class Upright : public ::testing::TestWithParam<Sample> {};

// Each format, upright by its own means (Exif, TIFF's tag, the RAW's orientation), facts and
// pixels agreeing, whatever the file's name says.
TEST_P(Upright, FactsAndPixelsShowThePatternUpright) {
  const Sample& s = GetParam();
  const std::vector<std::uint8_t> file = sample(s.name);
  ASSERT_FALSE(file.empty()) << s.name;
  EXPECT_EQ(sniff(file.data(), file.size()), s.format);
  const Facts facts = read_facts(file.data(), file.size());
  EXPECT_EQ(facts.problem, "");
  EXPECT_EQ(facts.format, s.format);
  EXPECT_EQ(facts.width, 64u);
  EXPECT_EQ(facts.height, 48u);
  EXPECT_EQ(facts.orientation, s.orientation);
  const Decoded decoded = decode(file.data(), file.size());
  EXPECT_TRUE(decoded.complete) << decoded.problem;
  EXPECT_EQ(decoded.picture.width, 64u);
  EXPECT_EQ(decoded.picture.height, 48u);
  expect_pattern(decoded.picture, s.name);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Upright,
    ::testing::Values(Sample{"pattern.jpg", Format::jpeg, 1}, Sample{"rot6.jpg", Format::jpeg, 6},
                      Sample{"pattern.png", Format::png, 1},
                      Sample{"pattern.heic", Format::heif, 1}, Sample{"phone.JPG", Format::heif, 1},
                      Sample{"pattern.avif", Format::avif, 1}, Sample{"pattern.webp", Format::webp, 1},
                      Sample{"rot6.webp", Format::webp, 6}, Sample{"pattern8.tif", Format::tiff, 1},
                      Sample{"pattern16.tif", Format::tiff, 1}, Sample{"rot6.tif", Format::tiff, 6},
                      Sample{"pages.tif", Format::tiff, 1}, Sample{"sample.dng", Format::raw, 6}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

class Colour : public ::testing::TestWithParam<const char*> {};

// Display P3's (200, 100, 80) is sRGB's (215, 93, 73): a picture shown by its raw numbers
// would miss it by 15 in red.
TEST_P(Colour, DisplayP3BecomesSrgb) {
  const std::vector<std::uint8_t> file = sample(GetParam());
  const Decoded decoded = decode(file.data(), file.size());
  ASSERT_TRUE(decoded.complete) << decoded.problem;
  const Rgb centre = at(decoded.picture, decoded.picture.width / 2, decoded.picture.height / 2);
  EXPECT_TRUE(near(centre, {215, 93, 73}, 5)) << text(centre);
}

INSTANTIATE_TEST_SUITE_P(Profiles, Colour,
                         ::testing::Values("p3.jpg", "p3.png", "p3-icc.heic", "p3-nclx.avif", "p3.webp", "p3.tif"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(Colour, ABrokenProfileIsIgnored) {
  std::vector<std::uint8_t> file = sample("p3.webp");
  const std::string header(file.begin(), file.end());
  // The profile's colorant tags are overwritten: it no longer opens.
  const std::size_t profile = header.find("acsp");
  ASSERT_NE(profile, std::string::npos);
  for (std::size_t i = profile + 100; i < profile + 400 && i < file.size(); ++i) file[i] = 0xEE;
  const Decoded decoded = decode(file.data(), file.size());
  ASSERT_FALSE(decoded.picture.rgb.empty()) << decoded.problem;
}

class Transparent : public ::testing::TestWithParam<const char*> {};

// Clear parts show white, as on a page, never the colour stored under them (black here); a
// half-clear band shows halfway to white; the opaque band keeps its colour.
TEST_P(Transparent, PartsShowOnWhite) {
  const std::vector<std::uint8_t> file = sample(GetParam());
  const Decoded decoded = decode(file.data(), file.size());
  ASSERT_TRUE(decoded.complete) << decoded.problem;
  const struct {
    std::uint32_t x;
    Rgb want;
  } bands[] = {{10, {255, 255, 255}}, {32, {228, 178, 168}}, {53, {200, 100, 80}}};
  for (const auto& band : bands) {
    const Rgb got = at(decoded.picture, band.x, 24);
    EXPECT_TRUE(near(got, band.want, 4)) << "at " << band.x << ": " << text(got);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, Transparent,
                         ::testing::Values("clear.webp", "clear-lossy.webp", "clear.heic", "clear.avif", "clear.tif"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

struct Small {
  const char* name;
  std::uint32_t least_width, least_height, width, height;
};

class Rendition : public ::testing::TestWithParam<Small> {};

// A small rendition comes from the cheapest source that covers it, still upright, as the facts
// tell the picture.
TEST_P(Rendition, ComesFromTheCheapestSourceThatCoversIt) {
  const Small& s = GetParam();
  const std::vector<std::uint8_t> file = sample(s.name);
  const Facts facts = read_facts(file.data(), file.size());
  EXPECT_EQ(facts.width, 64u);
  EXPECT_EQ(facts.height, 48u);
  const Decoded decoded = decode(file.data(), file.size(), s.least_width, s.least_height);
  EXPECT_EQ(decoded.picture.width, s.width);
  EXPECT_EQ(decoded.picture.height, s.height);
  expect_pattern(decoded.picture, s.name);
}

INSTANTIATE_TEST_SUITE_P(Sources, Rendition,
                         ::testing::Values(Small{"pattern.jpg", 16, 12, 16, 12},  // DCT at a quarter
                                           Small{"rot6.jpg", 16, 12, 16, 12},
                                           Small{"pattern.jpg", 20, 12, 32, 24},
                                           Small{"pattern.heic", 30, 20, 32, 24},  // its thumbnail item
                                           Small{"pattern.heic", 40, 20, 64, 48},
                                           Small{"sample.dng", 30, 20, 32, 24},  // its preview
                                           Small{"sample.dng", 40, 30, 64, 48},
                                           Small{"pattern16.tif", 16, 12, 16, 12},  // 4 x 4 points averaged
                                           Small{"rot6.tif", 16, 12, 16, 12},
                                           Small{"pattern8.tif", 20, 12, 22, 16}));

// A TIFF is read in bands of whole strips or tiles, and a small rendition averaged from blocks
// that may span two bands.
TEST(Tiff, StripsAndTilesAreReadInBands) {
  for (const char* name : {"tall.tif", "tiles.tif"}) {
    const std::vector<std::uint8_t> file = sample(name);
    for (const Small& s : {Small{name, 0, 0, 256, 192}, Small{name, 64, 48, 64, 48}, Small{name, 30, 20, 32, 24}}) {
      const Decoded decoded = decode(file.data(), file.size(), s.least_width, s.least_height);
      EXPECT_TRUE(decoded.complete) << name << " " << decoded.problem;
      EXPECT_EQ(decoded.picture.width, s.width) << name;
      EXPECT_EQ(decoded.picture.height, s.height) << name;
      expect_pattern(decoded.picture, std::string(name) + " at " + std::to_string(s.width));
    }
  }
}

// A camera's RAW taken on its side: upright by the RAW's orientation, its small renditions from
// its JPEG preview (stored as the sensor is) at the JPEG's reduced scales.
TEST(Raw, ACameraOnItsSideShowsItsPreviewUpright) {
  const std::vector<std::uint8_t> file = sample("camera6.dng");
  const Facts facts = read_facts(file.data(), file.size());
  EXPECT_EQ(facts.orientation, 6);
  EXPECT_EQ(facts.width, 256u);
  EXPECT_EQ(facts.height, 192u);
  for (const auto& [least, shown] : {std::pair{Small{"", 100, 75, 128, 96}, "whole preview"},
                                     std::pair{Small{"", 30, 20, 32, 24}, "preview at a quarter"}}) {
    const Decoded decoded = decode(file.data(), file.size(), least.least_width, least.least_height);
    EXPECT_EQ(decoded.picture.width, least.width) << shown;
    EXPECT_EQ(decoded.picture.height, least.height) << shown;
    expect_pattern(decoded.picture, shown);
  }
}

// A small rendition that the preview does not cover is developed from the sensor at half its
// size where that still covers it, upright; the whole picture at full size.
TEST(Raw, ARenditionBeyondThePreviewIsDevelopedAtHalfSize) {
  const std::vector<std::uint8_t> file = sample("tinypreview6.dng");
  for (const Small& s : {Small{"half", 100, 75, 128, 96}, Small{"whole", 0, 0, 256, 192},
                         Small{"more than half", 129, 90, 256, 192}}) {
    const Decoded decoded = decode(file.data(), file.size(), s.least_width, s.least_height);
    EXPECT_TRUE(decoded.complete) << s.name << " " << decoded.problem;
    EXPECT_EQ(decoded.picture.width, s.width) << s.name;
    EXPECT_EQ(decoded.picture.height, s.height) << s.name;
  }
}

// A camera's JPEG whose Exif block holds orientation 6 and, as its thumbnail, the pattern
// stored turned (rot6.jpg, whose own Exif block a thumbnail's reader ignores); the picture
// after it is rot6.jpg's too.
std::vector<std::uint8_t> with_exif_thumbnail() {
  const std::vector<std::uint8_t> turned = sample("rot6.jpg");
  std::vector<std::uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0,
                                    1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 26, 0, 0, 0,  // IFD0
                                    2, 0, 0x01, 0x02, 4, 0, 1, 0, 0, 0, 56, 0, 0, 0,             // IFD1
                                    0x02, 0x02, 4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) tiff[48 + i] = std::uint8_t(turned.size() >> (8 * i));
  tiff.insert(tiff.end(), turned.begin(), turned.end());
  const std::size_t length = 2 + 6 + tiff.size();
  std::vector<std::uint8_t> file = {0xFF, 0xD8, 0xFF, 0xE1, std::uint8_t(length >> 8), std::uint8_t(length),
                                    'E',  'x',  'i',  'f',  0,                          0};
  file.insert(file.end(), tiff.begin(), tiff.end());
  file.insert(file.end(), turned.begin() + 2, turned.end());
  return file;
}

// The Exif thumbnail comes upright from the file's head alone; files without one give none.
TEST(ExifThumbnail, ComesUprightFromTheHead) {
  const std::vector<std::uint8_t> file = with_exif_thumbnail();
  for (const std::size_t length : {file.size(), file.size() - 40}) {
    const Decoded thumbnail = decode_exif_thumbnail(file.data(), length);
    EXPECT_EQ(thumbnail.picture.width, 64u) << length;
    expect_pattern(thumbnail.picture, "the thumbnail");
  }
  for (const char* name : {"rot6.jpg", "pattern.heic", "text.HEIC"}) {
    const std::vector<std::uint8_t> none = sample(name);
    const Decoded thumbnail = decode_exif_thumbnail(none.data(), none.size());
    EXPECT_TRUE(thumbnail.picture.rgb.empty()) << name;
    EXPECT_NE(thumbnail.problem, "") << name;
  }
}

// Every Exif orientation, on a 3 x 2 picture whose points are numbered 0 to 5 in their
// red: the shown picture's points by their numbers, row by row.
TEST(Orientation, EveryOrientationTurnsAndMirrors) {
  const struct {
    int orientation;
    std::uint32_t width;
    std::vector<int> shown;
  } cases[] = {{1, 3, {0, 1, 2, 3, 4, 5}}, {2, 3, {2, 1, 0, 5, 4, 3}}, {3, 3, {5, 4, 3, 2, 1, 0}},
               {4, 3, {3, 4, 5, 0, 1, 2}}, {5, 2, {0, 3, 1, 4, 2, 5}}, {6, 2, {3, 0, 4, 1, 5, 2}},
               {7, 2, {5, 2, 4, 1, 3, 0}}, {8, 2, {2, 5, 1, 4, 0, 3}}};
  for (const auto& c : cases) {
    Picture stored{3, 2, {}};
    for (std::uint8_t i = 0; i < 6; ++i) stored.rgb.insert(stored.rgb.end(), {i, 0, 0});
    const Picture shown = turned_upright(stored, c.orientation);
    EXPECT_EQ(shown.width, c.width) << c.orientation;
    std::vector<int> order;
    for (std::size_t i = 0; i < shown.rgb.size(); i += 3) order.push_back(shown.rgb[i]);
    EXPECT_EQ(order, c.shown) << c.orientation;
  }
}

// A phone's HEIC and AVIF, stored as the sensor saw them with the rotation that shows them
// upright: libheif's rotation applied, facts of the shown picture, the Exif block's date.
TEST(Heif, RotatedPicturesShowUprightWithTheirDate) {
  for (const bool avif : {false, true}) {
    tqsdk::test::Heif made;
    made.avif = avif;
    made.turned = true;
    made.taken = "2023:08:14 09:30:05";
    made.thumbnail = true;
    const std::vector<std::uint8_t> file = tqsdk::test::make_heif(made);
    const Facts facts = read_facts(file.data(), file.size());
    EXPECT_EQ(facts.format, avif ? Format::avif : Format::heif);
    EXPECT_EQ(facts.width, 64u);
    EXPECT_EQ(facts.height, 48u);
    ASSERT_TRUE(facts.taken.has_value());
    EXPECT_EQ(facts.taken->year, 2023);
    EXPECT_EQ(facts.taken->second, 5);
    const Decoded whole = decode(file.data(), file.size());
    EXPECT_EQ(whole.picture.width, 64u);
    expect_pattern(whole.picture, avif ? "turned AVIF" : "turned HEIC");
    expect_pattern(decode(file.data(), file.size(), 16, 12).picture, avif ? "AVIF's thumbnail" : "HEIC's thumbnail");
  }
}

// A card's pictures are looked at by their heads. A file whose head holds what describes it
// (a HEIC with its Exif block in front of its picture, a RAW with its directories in front of
// its data, as phones and cameras may write them) tells its size, orientation and date from
// the head; one whose descriptions lie behind says that the head does not hold them, and the
// whole file tells.
TEST(Facts, FromTheHeadOfTheFile) {
  const struct {
    const char* name;
    std::size_t head;  // the bytes looked at first
    bool headtells;
    std::uint32_t width;
  } cases[] = {{"dated-exif-first.heic", 700, true, 48},
               {"dated.heic", 700, false, 48},
               {"sample-front.dng", 1000, true, 64},
               {"sample.dng", 1000, false, 64}};
  const auto expect_described = [](const Facts& facts, std::uint32_t width, const std::string& what) {
    EXPECT_EQ(facts.problem, "") << what;
    EXPECT_EQ(facts.width, width) << what;
    EXPECT_EQ(facts.orientation, 6) << what;
    ASSERT_TRUE(facts.taken) << what;
    EXPECT_EQ(facts.taken->year, 2024) << what;
    EXPECT_EQ(facts.taken->second, 10) << what;
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> file = sample(c.name);
    ASSERT_GT(file.size(), c.head + 100) << c.name;
    const Facts head = read_facts(file.data(), c.head, file.size());
    expect_described(read_facts(file.data(), file.size()), c.width, c.name);
    if (c.headtells)
      expect_described(head, c.width, std::string(c.name) + " from its head");
    else
      EXPECT_NE(head.problem, "") << c.name;
  }
}

TEST(Facts, DatesTakenFromExifAndRaw) {
  const std::vector<std::uint8_t> jpeg = sample("rot6.jpg");
  const Facts facts = read_facts(jpeg.data(), jpeg.size());
  ASSERT_TRUE(facts.taken.has_value());
  EXPECT_EQ(facts.taken->year, 2024);
  EXPECT_EQ(facts.taken->month, 5);
  EXPECT_EQ(facts.taken->day, 1);
  EXPECT_EQ(facts.taken->hour, 13);
  EXPECT_EQ(facts.taken->minute, 45);
  EXPECT_EQ(facts.taken->second, 10);
  const std::vector<std::uint8_t> raw = sample("sample.dng");
  const Facts rawfacts = read_facts(raw.data(), raw.size());
  ASSERT_TRUE(rawfacts.taken.has_value());
  EXPECT_EQ(rawfacts.taken->hour, 13);
  EXPECT_EQ(rawfacts.taken->second, 10);
  const std::vector<std::uint8_t> png = sample("pattern.png");
  EXPECT_FALSE(read_facts(png.data(), png.size()).taken.has_value());
}

TEST(Sniff, TextIsNoPictureWhateverItsName) {
  const std::vector<std::uint8_t> file = sample("text.HEIC");
  EXPECT_EQ(sniff(file.data(), file.size()), Format::other);
  EXPECT_NE(read_facts(file.data(), file.size()).problem, "");
  const Decoded decoded = decode(file.data(), file.size());
  EXPECT_TRUE(decoded.picture.rgb.empty());
  EXPECT_NE(decoded.problem, "");
  EXPECT_EQ(sniff(nullptr, 0), Format::other);
}

class Damaged : public ::testing::TestWithParam<const char*> {};

// Cut short at several lengths, or with its middle overwritten, a file gives what could be
// decoded (marked incomplete) or nothing with a reason; never a crash.
TEST_P(Damaged, GivesWhatCouldBeDecodedOrAReason) {
  const std::vector<std::uint8_t> file = sample(GetParam());
  ASSERT_FALSE(file.empty());
  std::vector<std::vector<std::uint8_t>> damaged;
  for (const std::size_t length : {std::size_t(0), std::size_t(12), file.size() / 3, file.size() * 3 / 4, file.size() - 1})
    damaged.emplace_back(file.begin(), file.begin() + std::ptrdiff_t(length));
  std::vector<std::uint8_t> overwritten = file;
  for (std::size_t i = overwritten.size() / 3; i < overwritten.size() * 2 / 3; ++i) overwritten[i] = std::uint8_t(i * 37);
  damaged.push_back(overwritten);
  for (const std::vector<std::uint8_t>& bytes : damaged) {
    read_facts(bytes.data(), bytes.size());
    const Decoded decoded = decode(bytes.data(), bytes.size());
    if (decoded.picture.rgb.empty()) {
      EXPECT_NE(decoded.problem, "") << bytes.size();
    } else {
      EXPECT_EQ(decoded.picture.rgb.size(), std::size_t(decoded.picture.width) * decoded.picture.height * 3);
      EXPECT_EQ(decoded.complete, decoded.problem.empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, Damaged,
                         ::testing::Values("pattern.jpg", "pattern.png", "pattern.heic", "pattern.avif",
                                           "pattern.webp", "pattern16.tif", "tall.tif", "sample.dng"));

TEST(Damaged, ACutShortJpegShowsItsTop) {
  const std::vector<std::uint8_t> file = sample("large.jpg");
  const Decoded decoded = decode(file.data(), file.size() * 2 / 3);
  ASSERT_FALSE(decoded.picture.rgb.empty()) << decoded.problem;
  EXPECT_FALSE(decoded.complete);
  EXPECT_NE(decoded.problem, "");
  EXPECT_TRUE(near(at(decoded.picture, 160, 60), {255, 0, 0}, 48));
}

// Sizes that would need more than 1 GiB decoded are refused before decoding.
TEST(Limits, HugeClaimsAreRefused) {
  std::vector<std::uint8_t> heif = sample("pattern.heic");
  const std::string bytes(heif.begin(), heif.end());
  // Every image spatial extent of the file claims 100,000 x 100,000 points.
  for (std::size_t at = bytes.find("ispe"); at != std::string::npos; at = bytes.find("ispe", at + 1))
    for (std::size_t side : {at + 8, at + 12}) {
      heif[side] = 0, heif[side + 1] = 0x01, heif[side + 2] = 0x86, heif[side + 3] = 0xA0;
    }
  Decoded decoded = decode(heif.data(), heif.size());
  EXPECT_TRUE(decoded.picture.rgb.empty());
  EXPECT_NE(decoded.problem, "");

  std::vector<std::uint8_t> jpeg = sample("pattern.jpg");
  const std::string jbytes(jpeg.begin(), jpeg.end());
  const std::size_t frame = jbytes.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  jpeg[frame + 5] = 0xEA, jpeg[frame + 6] = 0x60, jpeg[frame + 7] = 0xEA, jpeg[frame + 8] = 0x60;  // 60000 x 60000
  decoded = decode(jpeg.data(), jpeg.size());
  EXPECT_TRUE(decoded.picture.rgb.empty());
  EXPECT_NE(decoded.problem.find("1 GiB"), std::string::npos) << decoded.problem;
}

}  // namespace
// The codecs' module loads with the first picture that needs it, in a process of its own so
// that no other test has loaded it yet; a JPEG without a colour profile needs none.
TEST(Codecs, LoadOnlyForAPictureThatNeedsThem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto loaded = [](const char* library) { return dlopen(library, RTLD_NOW | RTLD_NOLOAD) != nullptr; };
  EXPECT_EXIT(
      {
        const std::vector<std::uint8_t> jpeg = sample("pattern.jpg");
        const bool read = decode(jpeg.data(), jpeg.size()).complete;
        const bool before = loaded(codecs_module);
        const std::vector<std::uint8_t> heif = sample("pattern.heic");
        const bool heif_read = decode(heif.data(), heif.size()).complete;
        std::exit(read && !before && heif_read && loaded(codecs_module) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Without its module a picture of a codec-backed format gets a reason, and nothing crashes.
TEST(Codecs, AMissingModuleIsAReason) {
  const LoadedCodecs missing = load_codecs("libfotivo_no_such_codecs.so");
  EXPECT_EQ(missing.codecs, nullptr);
  EXPECT_NE(missing.problem.find("its reader could not be loaded (libfotivo_no_such_codecs.so"), std::string::npos)
      << missing.problem;
}

}  // namespace pictures
