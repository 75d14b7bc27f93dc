// Clips that ffmpeg makes, in every container and coding that phones and cameras write: told
// by their bytes, their facts, and a frame checked by its pixels; Live and Motion Photos made
// with exiftool's tags and an appended clip; and damaged, cut and false clips.
#include "pictures/video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pictures/kinds.h"
#include "pictures/video_dates.h"

namespace pictures {
namespace {

namespace fs = std::filesystem;

// Red, green, blue and white quadrants clockwise from the top left (blue below red).
constexpr const char* quadrants =
    "color=c=red:s=160x120:r=30:d=3[a];color=c=lime:s=160x120:r=30:d=3[b];"
    "color=c=blue:s=160x120:r=30:d=3[c];color=c=white:s=160x120:r=30:d=3[d];"
    "[a][b]hstack[t];[c][d]hstack[u];[t][u]vstack";

// Channels are held as int rather than uint8_t so that the differences in expect_quadrants can go
// negative before std::abs.
struct Rgb {
  int r, g, b;
};

// Full green matches the filter's lime quadrant.
constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};

// The pixel at x, y in rows of width * 3 bytes, with no bounds check, so callers keep x below
// width and y below height. For example, in an 80 x 60 picture the pixel at (20, 15) starts at
// byte (15 * 80 + 20) * 3 = 3660.
Rgb at(const Picture& picture, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* p = picture.rgb.data() + (std::size_t(y) * picture.width + x) * 3;
  return {p[0], p[1], p[2]};
}

// The quadrants in the order top left, top right, bottom left, bottom right.
void expect_quadrants(const Picture& picture, const Rgb (&want)[4], const std::string& name) {
  // The size check comes first so that at() never reads past the buffer. A failed ASSERT returns
  // from this helper only, skipping the colour checks.
  ASSERT_EQ(picture.rgb.size(), std::size_t(picture.width) * picture.height * 3) << name;
  const std::uint32_t w = picture.width, h = picture.height;
  // Each sample is at the centre of its quadrant, away from the edges where scaling and chroma
  // subsampling blend neighbouring colours. For 80 x 60 the points are x 20 or 60 and y 15 or 45.
  const std::uint32_t xs[] = {w / 4, 3 * w / 4, w / 4, 3 * w / 4}, ys[] = {h / 4, h / 4, 3 * h / 4, 3 * h / 4};
  for (int i = 0; i < 4; ++i) {
    const Rgb got = at(picture, xs[i], ys[i]);
    // A margin of 48 per channel absorbs the drift that lossy coding and YUV conversion put into
    // flat colours.
    EXPECT_TRUE(std::abs(got.r - want[i].r) <= 48 && std::abs(got.g - want[i].g) <= 48 &&
                std::abs(got.b - want[i].b) <= 48)
        << name << " quadrant " << i << ": " << got.r << "," << got.g << "," << got.b;
  }
}

// An unopenable file leaves the stream failed, so the result is an empty vector rather than an
// error.
std::vector<std::uint8_t> bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& path, const std::vector<std::uint8_t>& data) {
  // The temporary stream is destroyed, and so flushed and closed, at the end of this statement, so
  // the file is complete before anything reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

void run(const std::string& command) {
  // All output is discarded, so a failing command shows only its command line. The ASSERT ends
  // this helper only, and the caller carries on.
  ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

// Reads the text of this process's memory map, so the answer shows whether a shared library with
// that name is loaded right now.
bool mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  const std::string text{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
  return text.find(library) != std::string::npos;
}

// First in the file, so that no clip has been read before it in the same process.
TEST(VideoModule, FfmpegIsLoadedWithTheFirstClipOnly) {
  // Nothing in the process has touched a clip yet, so the decoder library must not be loaded.
  EXPECT_FALSE(mapped("libavcodec"));
  const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0};
  // Telling a kind from its bytes alone must not pull in the decoder library.
  EXPECT_FALSE(is_video(jpeg, sizeof jpeg));
  EXPECT_FALSE(mapped("libavcodec"));
  // Opening a clip, even one that does not exist and so gives a problem, is what loads the
  // library.
  EXPECT_NE(read_video_facts("/nonexistent/clip.mp4").problem, "");
  EXPECT_TRUE(mapped("libavcodec"));
}

class VideoTest : public testing::Test {
 protected:
  // mkdtemp creates the directory and fills in the XXXXXX in place, so name must be a writable
  // array. The one directory is shared by every test of the suite.
  static void SetUpTestSuite() {
    char name[] = "/tmp/fotivo-video-XXXXXX";
    dir_ = mkdtemp(name);
  }
  static void TearDownTestSuite() {
    // The error_code overload keeps a removal failure from throwing during teardown.
    std::error_code error;
    fs::remove_all(dir_, error);
  }
  // A clip of the quadrants made by ffmpeg with these output options, once for the suite.
  static fs::path clip(const std::string& name, const std::string& options, const std::string& input = quadrants) {
    // Clips are keyed only by file name, so two calls with the same name but different options get
    // whichever clip was made first.
    const fs::path path = dir_ / name;
    std::error_code error;
    // Skipping an existing file lets later tests reuse clips made earlier in the suite, such as
    // h264.mp4 and plain.jpg.
    if (!fs::exists(path, error))
      run("ffmpeg -v error -y -f lavfi -i '" + input + "' " + options + " " + path.string());
    return path;
  }
  static fs::path dir_;
};

fs::path VideoTest::dir_;

// One case for the container test: the file name, whose extension makes ffmpeg choose the
// container; the coding options; and the kind, extension and size the code under test must report.
struct Container {
  const char* name;
  const char* options;
  VideoKind kind;
  const char* extension;
  // The size of the stacked quadrants, 2 x 160 by 2 x 120, unless the options scale it, as the 3GP
  // case does to 176 x 144.
  std::uint32_t width, height;
};

// Every container that phones and cameras write, each with a coding it carries.
const Container containers[] = {
    {"h264.mp4", "-c:v libx264 -pix_fmt yuv420p", VideoKind::mp4, "MP4", 320, 240},
    {"hevc.mov", "-c:v libx265 -x265-params log-level=error -tag:v hvc1 -pix_fmt yuv420p", VideoKind::mov, "MOV", 320,
     240},
    {"avchd.mts", "-c:v libx264 -pix_fmt yuv420p -f mpegts", VideoKind::mts, "MTS", 320, 240},
    {"avchd.m2ts", "-c:v libx264 -pix_fmt yuv420p -f mpegts -mpegts_m2ts_mode 1", VideoKind::m2ts, "M2TS", 320, 240},
    {"mpeg4.avi", "-c:v mpeg4 -q:v 3", VideoKind::avi, "AVI", 320, 240},
    {"h263.3gp", "-vf scale=176:144,setsar=1 -c:v h263 -q:v 3", VideoKind::three_gp, "3GP", 176, 144},
    {"h264.mkv", "-c:v libx264 -pix_fmt yuv420p", VideoKind::mkv, "MKV", 320, 240},
    {"vp8.webm", "-c:v libvpx -b:v 1M", VideoKind::webm, "WEBM", 320, 240},
};

TEST_F(VideoTest, EveryContainerIsToldByItsBytesAndGivesItsFactsAndAFrame) {
  for (const Container& c : containers) {
    SCOPED_TRACE(c.name);
    const fs::path path = clip(c.name, c.options);
    const std::vector<std::uint8_t> data = bytes(path);
    // Sniffing, the stored extension and the extension named for the kind must all agree for each
    // container.
    EXPECT_EQ(sniff_video(data.data(), data.size()), c.kind);
    EXPECT_EQ(stored_extension(data.data(), data.size()), c.extension);
    EXPECT_EQ(video_extension(c.kind), c.extension);

    const VideoFacts facts = read_video_facts(path.string());
    EXPECT_EQ(facts.problem, "");
    EXPECT_EQ(facts.kind, c.kind);
    EXPECT_EQ(facts.width, c.width);
    EXPECT_EQ(facts.height, c.height);
    // The filter makes three-second clips, and the 150 ms margin allows for containers that round
    // to a frame or packet edge.
    EXPECT_NEAR(double(facts.duration_ms), 3000, 150);
    EXPECT_FALSE(facts.created);  // ffmpeg writes none unless asked

    // A box a quarter of the frame's: the frame scaled to cover it, its shape kept.
    const Decoded frame = decode_video_frame(path.string(), c.width / 4, c.height / 4);
    EXPECT_EQ(frame.problem, "");
    EXPECT_TRUE(frame.complete);
    EXPECT_EQ(frame.picture.width, c.width / 4);
    EXPECT_EQ(frame.picture.height, c.height / 4);
    expect_quadrants(frame.picture, {red, green, blue, white}, c.name);
  }
}

TEST_F(VideoTest, FramesAreShownUprightAndAtTheirSizeWhenNoBoxIsAsked) {
  const fs::path path = clip("turned.mp4", "-c:v libx264 -pix_fmt yuv420p");
  // exiftool only marks the clip as turned, leaving the coded pixels as they are, so the upright
  // view must come from the code under test.
  run("exiftool -q -overwrite_original -Rotation=90 " + path.string());
  const VideoFacts facts = read_video_facts(path.string());
  EXPECT_EQ(facts.rotation, 90);
  // With a 90 degree turn the reported size is swapped from the coded 320 x 240.
  EXPECT_EQ(facts.width, 240u);
  EXPECT_EQ(facts.height, 320u);
  // A 0 x 0 box asks for the frame at its own, upright size.
  const Decoded frame = decode_video_frame(path.string(), 0, 0);
  EXPECT_EQ(frame.picture.width, 240u);
  EXPECT_EQ(frame.picture.height, 320u);
  // Turned a quarter clockwise: blue comes to the top left.
  expect_quadrants(frame.picture, {blue, red, white, green}, "turned");
}

TEST_F(VideoTest, AClipThatBeginsBlackShowsItsFirstFrameThatIsNot) {
  // Black for the first one and a half seconds, then the test pattern; one key frame at the
  // start.
  const fs::path path = clip("fade.mp4", "-vf \"drawbox=t=fill:c=black:enable='lt(t,1.5)'\" -c:v libx264 -g 300",
                             "testsrc=size=320x240:rate=30:duration=3");
  // With one key frame at the start (-g 300), any frame past 1.5 s can only be reached by decoding
  // forward from frame zero.
  const Decoded frame = decode_video_frame(path.string(), 80, 60);
  ASSERT_EQ(frame.problem, "");
  int bright = 0;
  // This counts channel bytes above 100. For 80 x 60 there are 14400, so more than 3600 must be
  // bright, and an all-black frame gives none.
  for (std::uint8_t value : frame.picture.rgb) bright += value > 100;
  EXPECT_GT(bright, int(frame.picture.rgb.size() / 4));
}

TEST_F(VideoTest, CreationTimeIsShownInLocalTime) {
  // MP4 and MOV keep UTC; here local time is two hours ahead in May.
  const char* zone = std::getenv("TZ");
  const std::string kept = zone ? zone : "";
  // This POSIX rule is CET at UTC+1 with summer time from the last Sunday in March, so on 1 May
  // local time is UTC+2 and 12:00Z reads as 14:00.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  const fs::path path =
      clip("dated.mov", "-c:v libx264 -pix_fmt yuv420p -metadata creation_time=2024-05-01T12:00:00Z");
  const VideoFacts facts = read_video_facts(path.string());
  // TZ is restored before any ASSERT can return early, so a failure cannot leave a changed zone
  // for later tests.
  if (zone)
    setenv("TZ", kept.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  ASSERT_TRUE(facts.created);
  EXPECT_EQ(facts.created->year, 2024);
  EXPECT_EQ(facts.created->month, 5);
  EXPECT_EQ(facts.created->day, 1);
  EXPECT_EQ(facts.created->hour, 14);
  EXPECT_EQ(facts.created->minute, 0);
}

TEST(VideoDates, IsoDatesWithAZoneBecomeLocalAndAvchdDatesStayAsTheyAre) {
  // In UTC the expected hour is the UTC hour. 14:00+0200 and 07:30-04:30 both fall to 12:00, a
  // date without a zone keeps its 9:00, and month 13, free text or a malformed offset give no
  // date.
  setenv("TZ", "UTC", 1);
  tzset();
  const struct {
    const char* text;
    int hour;  // -1: no date
  } cases[] = {
      {"2024-05-01T12:00:00.000000Z", 12}, {"2024-05-01T14:00:00+0200", 12}, {"2024-05-01T07:30:00-04:30", 12},
      {"2024-05-01 09:00:00", 9},          {"2024-13-01T12:00:00Z", -1},    {"yesterday", -1},
      {"2024-05-01T12:00:00+zz", -1},
  };
  for (const auto& c : cases) {
    const auto date = iso_date_local(c.text);
    EXPECT_EQ(date ? date->hour : -1, c.hour) << c.text;
  }
  unsetenv("TZ");
  tzset();

  // An AVCHD camera's block: the UUID, "MDPM", two tags (zone and year and month; day and time).
  std::vector<std::uint8_t> sei = {0x06, 0x05, 0x17, 0xEE, 0x8C, 0x60, 0xF8, 0x4D, 0x11, 0xD9, 0x8C, 0xD6,
                                   0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66, 'M',  'D',  'P',  'M',  2,
                                   0x18, 0x00, 0x20, 0x24, 0x05, 0x19, 0x01, 0x13, 0x45, 0x10};
  // The expected date in this block is 2024-05-01 13:45:10.
  auto date = avchd_date(sei.data(), sei.size());
  ASSERT_TRUE(date);
  EXPECT_EQ((std::vector<int>{date->year, date->month, date->day, date->hour, date->minute, date->second}),
            (std::vector<int>{2024, 5, 1, 13, 45, 10}));
  sei.pop_back();  // the last tag cut short
  // A block whose last tag is cut short must give no date at all, not a partial one.
  EXPECT_FALSE(avchd_date(sei.data(), sei.size()));
}

TEST_F(VideoTest, ALivePhotosStillAndMovCarryTheSameIdentifier) {
  // use_metadata_tags lets ffmpeg write this arbitrary QuickTime key, which it would otherwise
  // drop.
  const fs::path mov = clip("live.mov",
                            "-c:v libx264 -pix_fmt yuv420p -metadata com.apple.quicktime.content.identifier=4F2C-"
                            "LIVE-0001 -movflags use_metadata_tags");
  EXPECT_EQ(read_video_facts(mov.string()).content_identifier, "4F2C-LIVE-0001");

  // The still: a JPEG given the phone's maker note, whose identifier exiftool then writes.
  const fs::path still = dir_ / "live.jpg";
  run("ffmpeg -v error -y -f lavfi -i color=c=red:s=64x48 -frames:v 1 " + still.string());
  const std::vector<std::uint8_t> note = {'A', 'p', 'p', 'l', 'e', ' ', 'i', 'O', 'S', 0, 0, 1, 'M', 'M',
                                          0,   1,   0,   0x11, 0, 2, 0, 0, 0, 4, 'n', 'o', 'n', 0, 0, 0, 0, 0};
  // The note goes through a file because exiftool's <= form takes a tag's value from a file's
  // bytes. The -m below lets it accept the note despite minor warnings.
  write(dir_ / "note.bin", note);
  run("exiftool -q -m -overwrite_original '-MakerNoteApple<=" + (dir_ / "note.bin").string() + "' " + still.string());
  run("exiftool -q -overwrite_original -MediaGroupUUID=4F2C-LIVE-0001 " + still.string());
  const std::vector<std::uint8_t> data = bytes(still);
  EXPECT_EQ(live_photo_identifier(data.data(), data.size()), "4F2C-LIVE-0001");

  // The reused MP4 has no identifier, so the result must be empty, not a problem.
  EXPECT_EQ(read_video_facts(clip("h264.mp4", containers[0].options).string()).content_identifier, "");
  // One frame of the quadrants written with a .jpg name becomes a plain JPEG, with no maker note
  // or group identifier.
  const std::vector<std::uint8_t> plain = bytes(clip("plain.jpg", "-frames:v 1"));
  EXPECT_EQ(live_photo_identifier(plain.data(), plain.size()), "");
}

// A JPEG still with this XMP written by exiftool and then the clip appended.
std::vector<std::uint8_t> motion_photo(const fs::path& dir, const std::string& xmp, const fs::path& clip) {
  // Each call rewrites the same still and XMP files, so the result is built in memory and returned
  // before the next case.
  const fs::path still = dir / "motion.jpg";
  run("ffmpeg -v error -y -f lavfi -i color=c=blue:s=64x48 -frames:v 1 " + still.string());
  std::ofstream(dir / "motion.xmp") << xmp;
  run("exiftool -q -overwrite_original '-xmp<=" + (dir / "motion.xmp").string() + "' " + still.string());
  std::vector<std::uint8_t> data = bytes(still);
  const std::vector<std::uint8_t> video = bytes(clip);
  data.insert(data.end(), video.begin(), video.end());
  return data;
}

std::string xmp(const std::string& description) {
  // The description supplies the rest of rdf:Description's attributes, the '>' that closes its
  // start tag, and any child elements.
  return "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
         "<rdf:Description rdf:about='' xmlns:Camera='http://ns.google.com/photos/1.0/camera/' "
         "xmlns:GCamera='http://ns.google.com/photos/1.0/camera/' "
         "xmlns:Container='http://ns.google.com/photos/1.0/container/' "
         "xmlns:Item='http://ns.google.com/photos/1.0/container/item/' " +
         description + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

std::string directory(std::uint64_t video_length) {
  // The primary item's length of 0 leaves the still's size to be worked out. The video item's
  // length tells how many bytes at the file's end are the clip.
  return "Camera:MotionPhoto='1'><Container:Directory><rdf:Seq>"
         "<rdf:li rdf:parseType='Resource'><Container:Item Item:Mime='image/jpeg' Item:Semantic='Primary' "
         "Item:Length='0' Item:Padding='0'/></rdf:li>"
         "<rdf:li rdf:parseType='Resource'><Container:Item Item:Mime='video/mp4' Item:Semantic='MotionPhoto' "
         "Item:Length='" +
         std::to_string(video_length) + "'/></rdf:li></rdf:Seq></Container:Directory>";
}

TEST_F(VideoTest, AMotionPhotoIsFoundByItsXmpOrTrailerAndItsLengthsAreChecked) {
  const fs::path video = clip("h264.mp4", containers[0].options);
  // Every found case must report exactly this many bytes as the clip.
  const std::uint64_t length = fs::file_size(video);
  const struct {
    const char* name;
    std::string description;  // of the XMP; empty: a trailer before the clip
    bool found;
    bool problem;
  } cases[] = {
      {"container directory", directory(length), true, false},
      {"older micro video", "GCamera:MicroVideo='1' GCamera:MicroVideoOffset='" + std::to_string(length) + "'>", true,
       false},
      {"trailer", "", true, false},
      {"length longer than the file", directory(1ull << 40), false, true},
      {"length that lands in the still", directory(length + 100), false, true},
      {"offset that is no number", "GCamera:MicroVideo='1' GCamera:MicroVideoOffset='-5'>", false, true},
      {"no motion", "GCamera:MicroVideo='0'>", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> data;
    // The trailer case is the plain still, then a marker, then the clip, then bytes kept after it.
    // The expected length is still the clip's alone, so the tail after it must not be counted.
    if (c.description.empty()) {
      data = bytes(clip("plain.jpg", "-frames:v 1"));
      const std::string mark = "MotionPhoto_Data";
      data.insert(data.end(), mark.begin(), mark.end());
      const std::vector<std::uint8_t> clip_bytes = bytes(video);
      data.insert(data.end(), clip_bytes.begin(), clip_bytes.end());
      const std::string tail = "SEFHtrailer";  // what the phone keeps after the clip
      data.insert(data.end(), tail.begin(), tail.end());
    } else {
      data = motion_photo(dir_, xmp(c.description), video);
    }
    const MotionPhoto motion = find_motion_photo(data.data(), data.size());
    EXPECT_EQ(motion.found, c.found);
    EXPECT_EQ(!motion.problem.empty(), c.problem) << motion.problem;
    // Cases that are not found have no range to check or decode.
    if (!c.found) continue;
    EXPECT_EQ(motion.video.length, length);
    // The range must lie within the data before it is used to decode.
    ASSERT_LE(motion.video.offset + motion.video.length, data.size());
    // The clip in place reads as a clip.
    const fs::path file = dir_ / "motion-photo.jpg";
    write(file, data);
    // The range makes the decoder read only the appended clip inside the JPEG file.
    const Decoded frame = decode_video_frame(file.string(), 80, 60, motion.video);
    EXPECT_EQ(frame.problem, "");
    expect_quadrants(frame.picture, {red, green, blue, white}, c.name);
  }
}

TEST_F(VideoTest, DamagedFalseAndCutClipsAreToldWithoutACrash) {
  const std::vector<std::uint8_t> whole = bytes(clip("h264.mp4", containers[0].options));
  // +faststart moves the movie's tables before the frames, so cutting the file keeps the tables
  // but drops frames they point to.
  const std::vector<std::uint8_t> moov_first = bytes(clip("faststart.mov", "-c:v libx264 -movflags +faststart"));
  const struct {
    const char* name;
    std::vector<std::uint8_t> data;
    bool frame;  // a frame still comes
  } cases[] = {
      {"empty.mp4", {}, false},
      {"text.mp4", {'n', 'o', 't', ' ', 'a', ' ', 'c', 'l', 'i', 'p', '\n'}, false},
      // The movie's tables at the end, cut off with it.
      {"cut.mp4", {whole.begin(), whole.begin() + long(whole.size() * 2 / 3)}, false},
      // The tables first, pointing past the end: the frames that remain.
      {"tables-past-end.mov", {moov_first.begin(), moov_first.begin() + long(moov_first.size() * 3 / 4)}, true},
      {"no-frames.mov", {moov_first.begin(), moov_first.begin() + long(moov_first.size() / 3)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir_ / c.name;
    write(path, c.data);
    const VideoFacts facts = read_video_facts(path.string());
    const Decoded frame = decode_video_frame(path.string(), 80, 60);
    // A frame must come exactly when the case says, and its problem is printed if not.
    EXPECT_EQ(frame.picture.rgb.empty(), !c.frame) << frame.problem;
    if (!c.frame) {
      EXPECT_NE(frame.problem, "");
      EXPECT_TRUE(frame.picture.rgb.empty());
    }
    // Only the empty and text cases are this small. The cut clips may still yield facts, so only
    // these two must give a problem.
    if (c.data.size() < 100) {
      EXPECT_NE(facts.problem, "");
    }
  }
  EXPECT_NE(read_video_facts((dir_ / "missing.mp4").string()).problem, "");
  // A clip placed past the file's end.
  EXPECT_NE(read_video_facts((dir_ / "text.mp4").string(), {1000, 10}).problem, "");
}

TEST(VideoNames, DurationsAndKindsAreNamedAsTheListShowsThem) {
  const struct {
    std::uint64_t ms;
    const char* text;
  } durations[] = {{0, "0:00"}, {7400, "0:07"}, {59600, "1:00"}, {754000, "12:34"}, {3723000, "1:02:03"}};
  // Durations round to the nearest second, so 7400 gives 0:07 and 59600 gives 1:00. Hours appear
  // only from an hour up, as 3723000 gives 1:02:03.
  for (const auto& d : durations) EXPECT_EQ(duration_text(d.ms), d.text);
  // Extensions map to display names where these differ, and an extension without one, like MOV, is
  // shown as it is.
  EXPECT_EQ(kind_name("MTS"), "AVCHD");
  EXPECT_EQ(kind_name("WEBM"), "WebM");
  EXPECT_EQ(kind_name("MOV"), "MOV");
}

}  // namespace
}  // namespace pictures
