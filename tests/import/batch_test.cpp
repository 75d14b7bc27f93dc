// The batch runner on its own, with pictures of a scripted source stored into a real album.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <map>
#include <set>

#include "import/batch.h"
#include "library/fingerprints.h"
#include "library/index_update.h"
#include "tests/camera_files/camera_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

// A small JPEG whose colour tells it apart.
std::string jpeg(int n) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(QColor::fromHsv((n * 37) % 360, 200, 50 + (n * 13) % 200));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes.toStdString();
}

// Pictures held in memory; damaged ones are no picture, failing ones cannot be fetched.
class ScriptedSource : public BatchSource {
 public:
  explicit ScriptedSource(int count) {
    for (int n = 0; n < count; ++n) bytes.push_back(jpeg(n));
  }
  int count() const override { return int(bytes.size()); }
  std::string label(int i) const override { return "IMG_" + std::to_string(1000 + i) + ".JPG"; }
  std::string origin(int i) override { return origins.count(i) ? origins.at(i) : ""; }
  Fetched fetch(int i, std::string) override {
    ++fetches;
    Fetched fetched;
    if (failing.count(i))
      fetched.failure = "the medium failed";
    else
      fetched.bytes = damaged.count(i) ? "no picture at all" : bytes[std::size_t(i)];
    return fetched;
  }
  std::string filename(int i) const override { return label(i); }
  std::string picturename(int i) const override { return label(i).substr(0, 8); }
  std::string stored(int i) override {
    finished.insert(i);
    return {};
  }
  bool takenames(const std::string& dir, int i, const NameClaim& claim) override {
    return !nameless.count(i) && BatchSource::takenames(dir, i, claim);
  }

  std::vector<std::string> bytes;
  std::set<int> damaged, failing, finished, nameless;
  std::map<int, std::string> origins;
  int fetches = 0;
};

class BatchTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    album = path("A");
    fs::create_directory(album);
    writeFile(path("LIBIDX.IDX"), "#TRUE#,\"Main\",\"\",\"" + path("") + "\"\r\n#FALSE#,\"A\",\"\",\"" + album +
                                      "\"\r\n#FALSE#,\"B\",\"\",\"" + path("B") + "\"\r\n");
    fs::create_directory(path("B"));
    target = {path("LIBIDX.IDX"), album, {album, path("B")}, QSize(100, 100), {}};
  }
  BatchReport run(BatchSource& source, bool newonly = true) {
    std::atomic<bool> cancel = false;
    return runbatch(source, target, newonly, cancel, [](int, int, const std::string&) {});
  }
  std::vector<picentry> records() const { return readalbum(album).entries; }
  // Every file of the album is the index, its helpers, or a picture or thumbnail it lists;
  // each picture is whole.
  void expectAlbumWhole(const ScriptedSource& source) const {
    std::set<std::string> listed{"PHOTOIDX.IDX", ".PHOTOIDX.IDX.lock", ".PHOTOIDX.IDX.fingerprints"};
    std::set<std::string> sources(source.bytes.begin(), source.bytes.end());
    for (const picentry& picture : records()) {
      listed.insert(fs::path(picture.imagefile).filename().string());
      listed.insert(fs::path(picture.thumbfile).filename().string());
      EXPECT_TRUE(sources.count(readFile(picture.imagefile))) << picture.imagefile;
      EXPECT_FALSE(QImage(QString::fromStdString(picture.thumbfile)).isNull()) << picture.thumbfile;
    }
    for (const auto& file : fs::directory_iterator(album))
      EXPECT_TRUE(listed.count(file.path().filename().string())) << file.path();
  }

  std::string album;
  BatchTarget target;
  std::unique_ptr<FileSizeLimit> full;
};

TEST_F(BatchTest, NewOnlyImportsOnceAndTheSecondRunSkipsEverything) {
  ScriptedSource source(30);
  source.damaged = {4, 17};
  source.failing = {9};
  const BatchReport first = run(source);
  EXPECT_EQ(first.imported, 27);
  EXPECT_EQ(first.skipped, 0);
  ASSERT_EQ(first.unreadable.size(), 3u);
  EXPECT_EQ(first.unreadable[0].first, "IMG_1004.JPG");
  EXPECT_EQ(first.unreadable[1], (std::pair<std::string, std::string>{"IMG_1009.JPG", "the medium failed"}));
  EXPECT_EQ(records().size(), 27u);
  EXPECT_EQ(source.finished.size(), 27u);
  EXPECT_EQ(records().front().name, "IMG_1000");
  EXPECT_EQ(records().front().comment, "");
  expectAlbumWhole(source);

  const BatchReport second = run(source);
  EXPECT_EQ(second.imported, 0);
  EXPECT_EQ(second.skipped, 27);
  EXPECT_EQ(records().size(), 27u);
  EXPECT_EQ(reporttext(second), "0 pictures imported, 27 already in the library skipped, 3 could not be read: "
                                "IMG_1004.JPG (it is not a picture that can be read), IMG_1009.JPG (the medium "
                                "failed), IMG_1017.JPG (it is not a picture that can be read).");
  // Without new-only everything goes in again, under names the album does not hold yet.
  const BatchReport all = run(source, false);
  EXPECT_EQ(all.imported, 27);
  EXPECT_EQ(records().size(), 54u);
  EXPECT_EQ(fs::path(records()[27].imagefile).filename(), "IMG_1000_2.JPG");
  EXPECT_EQ(fs::path(records()[27].thumbfile).filename(), "IMG_1000_2.THB");
  expectAlbumWhole(source);
}

TEST_F(BatchTest, KnownOriginsAreSkippedWithoutFetchingAndOtherAlbumsCount) {
  ScriptedSource source(6);
  for (int i = 0; i < 6; ++i) source.origins[i] = "camera 1 " + std::to_string(i);
  ASSERT_EQ(run(source).imported, 6);
  // A picture of the library's other album is already in the library too.
  writeFile(path("B/OLD.JPG"), jpeg(7));
  ASSERT_TRUE(appendpicture(path("LIBIDX.IDX"), path("B"), {"OLD", "", path("B/OLD.JPG"), path("B/OLD.THB")}).done);
  ScriptedSource more(8);
  for (int i = 0; i < 6; ++i) more.origins[i] = "camera 1 " + std::to_string(i);
  // An origin that several pictures of the card share tells none of them apart.
  more.origins[6] = more.origins[7] = more.origins[0];
  const BatchReport second = run(more);
  EXPECT_EQ(second.skipped, 7);
  EXPECT_EQ(second.imported, 1);
  EXPECT_EQ(more.fetches, 3);  // only the three the camera's information did not tell
  // Known pictures after the last one fetched are counted once, while that one is still in hand.
  ScriptedSource tail(5);
  for (int i = 1; i < 5; ++i) tail.origins[i] = "camera 1 " + std::to_string(i - 1);
  const BatchReport third = run(tail);
  EXPECT_EQ(third.skipped, 5);  // the first by its content, the others by their origin
  EXPECT_EQ(tail.fetches, 1);
}

TEST_F(BatchTest, CancelStopsAfterThePictureInHandAndASecondRunImportsTheRest) {
  ScriptedSource source(20);
  std::atomic<bool> cancel = false;
  const BatchReport first = runbatch(source, target, true, cancel, [&](int n, int, const std::string&) {
    if (n == 10) cancel = true;
  });
  EXPECT_TRUE(first.cancelled);
  EXPECT_GE(first.imported, 8);
  EXPECT_LE(first.imported, 10);
  EXPECT_EQ(int(records().size()), first.imported);
  expectAlbumWhole(source);
  const BatchReport second = run(source);
  EXPECT_EQ(second.imported, 20 - first.imported);
  EXPECT_EQ(second.skipped, first.imported);
  EXPECT_EQ(records().size(), 20u);
  expectAlbumWhole(source);
}

TEST_F(BatchTest, AFullAlbumStopsTheBatchAndAnotherAlbumTakesTheRest) {
  std::string index;
  for (int p = 0; p < piccapacity - 3; ++p)
    index += "\"N\",\"\",\"" + album + "/F" + std::to_string(p) + ".JPG\",\"" + album + "/F.THB\"\r\n";
  writeFile(album + "/PHOTOIDX.IDX", index);
  ScriptedSource source(8);
  const BatchReport report = run(source);
  EXPECT_TRUE(report.full);
  EXPECT_EQ(report.imported, 3);
  EXPECT_EQ(records().size(), std::size_t(piccapacity));
  EXPECT_NE(reporttext(report).find("The album is full: it holds 256 pictures. The other 5 stay where they are"),
            std::string::npos);
  target.albumdir = path("B");
  const BatchReport rest = run(source);
  EXPECT_EQ(rest.imported, 5);
  EXPECT_EQ(rest.skipped, 3);
}

TEST_F(BatchTest, PicturesRecordedTogetherAreAllRecordedOrNone) {
  ScriptedSource source(12);
  source.bytes[5] = source.bytes[4];  // a second copy, most likely in the same group
  source.nameless = {8};
  const BatchReport first = run(source);
  ASSERT_EQ(first.stopped.size(), 1u);
  EXPECT_EQ(first.stopped[0].message, "No free name for IMG_1008.JPG could be taken in " + album + ".");
  EXPECT_LE(first.imported, 7);
  EXPECT_EQ(int(records().size()), first.imported);
  EXPECT_EQ(int(source.finished.size()), first.imported);
  expectAlbumWhole(source);
  source.nameless.clear();
  const BatchReport second = run(source);
  EXPECT_EQ(first.imported + second.imported, 11);
  EXPECT_EQ(second.skipped, first.imported + 1);  // the copy is skipped in one of the two runs
  EXPECT_EQ(records().size(), 11u);
  expectAlbumWhole(source);
}

TEST_F(BatchTest, AJpegsThumbnailComesFromItsExifThumbnailWhereItHasOne) {
  // The picture is red on the left and blue on the right; its Exif thumbnail is green.
  const struct {
    tqsdk::test::Exif exif;
    QSize thumbnail;
    QRgb left, right;
  } cases[] = {
      {{"2024:06:01 12:00:00", "", 1, true}, {100, 66}, qRgb(0, 255, 0), qRgb(0, 255, 0)},
      {{"2024:06:01 12:00:00", "", 6, true}, {66, 100}, qRgb(0, 255, 0), qRgb(0, 255, 0)},
      {{"2024:06:01 12:00:00", "", 1, false}, {100, 66}, qRgb(255, 0, 0), qRgb(0, 0, 255)},
  };
  ScriptedSource source(0);
  for (const auto& c : cases) {
    const std::vector<uint8_t> jpeg = tqsdk::test::make_jpeg(600, 400, c.exif);
    source.bytes.emplace_back(jpeg.begin(), jpeg.end());
  }
  ASSERT_EQ(run(source).imported, 3);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const QImage thumbnail(QString::fromStdString(records()[k].thumbfile));
    EXPECT_EQ(thumbnail.size(), cases[k].thumbnail) << k;
    const auto near = [](QRgb a, QRgb b) {
      return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 60;
    };
    const int middle = thumbnail.height() / 2;
    EXPECT_TRUE(near(thumbnail.pixel(2, middle), cases[k].left)) << k;
    EXPECT_TRUE(near(thumbnail.pixel(thumbnail.width() - 3, middle), cases[k].right)) << k;
  }
}

TEST_F(BatchTest, TheFirstFailureOfTheTargetStopsTheBatchAndLeavesNothingHalfWritten) {
  const struct {
    const char* target;
    std::function<void(bool)> fail;  // true: the target fails from now on; false: it is whole again
    const char* reason;
  } cases[] = {
      {"read-only", [&](bool on) {
         fs::permissions(album, fs::perms::owner_write, on ? fs::perm_options::remove : fs::perm_options::add);
       }, "Permission denied"},
      {"full", [&](bool on) { full.reset(on ? new FileSizeLimit(1) : nullptr); }, "File too large"},
  };
  for (const auto& c : cases) {
    ScriptedSource source(5);
    c.fail(true);
    // Root writes into a directory without write permission.
    if (::access(album.c_str(), W_OK) == 0 && std::string(c.target) == "read-only") {
      c.fail(false);
      continue;
    }
    const BatchReport report = run(source);
    c.fail(false);
    EXPECT_EQ(report.imported, 0) << c.target;
    ASSERT_EQ(report.stopped.size(), 1u) << c.target;
    EXPECT_EQ(report.stopped[0].message, "The file " + album + "/IMG_1000.JPG could not be written: " + c.reason + ".");
    EXPECT_EQ(source.fetches, 3) << c.target;  // the one in hand and the two fetched ahead of it
    EXPECT_TRUE(fs::is_empty(album)) << c.target;
  }
}

}  // namespace
}  // namespace fotivo::test
