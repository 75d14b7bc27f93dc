/*
 * Tests the thumbnail cache: how a path becomes a file URI, how that URI gives an MD5-based file
 * name and a size folder, and whether a stored thumbnail's tags still match its file. The fixture
 * copies a sample picture into the test's directory and sets its modification time with setTime,
 * so the recorded tags are known numbers. Each cache test asks ThumbnailCache::thumbnail twice or
 * more on the same path. The first call makes and writes the image, and a later call reports
 * cached only while the file's time and size are unchanged.
 */
#include <sys/stat.h>
#include <utime.h>

#include <QImage>
#include <filesystem>

#include "browse/thumbnail_cache.h"
#include "tests/support/picture_samples.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

// Space, '#', '%', '?', '[' and ']' are escaped, and so is each byte of a multi-byte UTF-8
// character, in uppercase hex. '(', ')', '+', '&', '\'' and '~' pass through.
TEST(ThumbnailNamesTest, UriEscapesWhatAPathMayNotHoldAsIs) {
  const struct {
    const char* path;
    const char* uri;
  } cases[] = {
      {"/home/anna/Fotivo/TEMP/12091023.JPG", "file:///home/anna/Fotivo/TEMP/12091023.JPG"},
      {"/photos/a b#c%d?.jpg", "file:///photos/a%20b%23c%25d%3F.jpg"},
      {"/x/(1)+[2]&'~.png", "file:///x/(1)+%5B2%5D&'~.png"},
      {"/fotos/\xc3\xa9t\xc3\xa9.jpg", "file:///fotos/%C3%A9t%C3%A9.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(fileuri(c.path), c.uri) << c.path;
}

TEST(ThumbnailNamesTest, NamesAndFoldersFollowTheDesktopLayout) {
  // The MD5 that every desktop program gives this URI.
  EXPECT_EQ(thumbnailname("file:///home/jens/photos/me.png"), "c6ee772d9e49320e97ec29a7eb5b1697.png");
  // A 200-pixel request maps to the "large" folder, so it shares a file with a 256-pixel request.
  EXPECT_EQ(thumbnailpath("/c/thumbnails", thumbnailfolderfor(200), "file:///a.jpg"),
            "/c/thumbnails/large/" + thumbnailname("file:///a.jpg"));
  EXPECT_EQ(failurepath("/c/thumbnails", "file:///a.jpg"), "/c/thumbnails/fail/fotivo/" + thumbnailname("file:///a.jpg"));
  // 128 is still "normal" and 129 is already "large", so a folder is picked by the smallest size
  // that covers the edge.
  const std::pair<int, const char*> folders[] = {{1, "normal"},    {128, "normal"},   {129, "large"},
                                                 {256, "large"},   {384, "x-large"},  {512, "x-large"},
                                                 {1024, "xx-large"}, {4000, "xx-large"}};
  for (const auto& [edge, name] : folders) EXPECT_STREQ(thumbnailfolderfor(edge).name, name) << edge;
  EXPECT_EQ(thumbnailroot("/x/cache", "/home/u"), "/x/cache/thumbnails");
  // An empty cache directory falls back to the home directory's .cache, and with neither directory
  // there is no root.
  EXPECT_EQ(thumbnailroot("", "/home/u"), "/home/u/.cache/thumbnails");
  EXPECT_EQ(thumbnailroot(nullptr, nullptr), "");
}

TEST(ThumbnailNamesTest, AThumbnailStandsForTheFileAsItWasMade) {
  const FileStamp stamp{1700000000, 5000};
  const ThumbnailTags made = thumbnailtags("file:///a.jpg", stamp);
  EXPECT_TRUE(thumbnailfresh(made, "file:///a.jpg", stamp));
  EXPECT_FALSE(thumbnailfresh(made, "file:///b.jpg", stamp));
  // A one-second change in time or a one-byte change in size each makes the thumbnail stale.
  EXPECT_FALSE(thumbnailfresh(made, "file:///a.jpg", {1700000001, 5000}));
  EXPECT_FALSE(thumbnailfresh(made, "file:///a.jpg", {1700000000, 5001}));
  // Another program's thumbnail without a size.
  EXPECT_TRUE(thumbnailfresh({"file:///a.jpg", "1700000000", ""}, "file:///a.jpg", stamp));
}

class ThumbnailCacheTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    root = std::string(std::getenv("XDG_CACHE_HOME")) + "/thumbnails";
    picture = path("pattern.jpg");
    fs::copy_file(samplepicture("large.jpg"), picture);
  }
  // Sets access and modification time alike, since freshness is judged by the modification time.
  static void setTime(const std::string& file, time_t when) {
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
  }
  static int mode(const std::string& file) {
    struct stat status {};
    // Keeps only the permission bits, so 0600 compares directly, and -1 marks a missing file.
    return ::stat(file.c_str(), &status) == 0 ? int(status.st_mode & 0777) : -1;
  }

  std::string root, picture;
};

TEST_F(ThumbnailCacheTest, KeepsTheThumbnailWithItsTagsForTheUserAlone) {
  const ThumbnailCache cache = ThumbnailCache::user();
  EXPECT_EQ(cache.root(), root);
  setTime(picture, 1600000000);
  const Thumbnail made = cache.thumbnail(picture, 200);
  EXPECT_FALSE(made.cached);
  // The sample is cut to the large folder's 256-pixel edge, not the 200 asked for, keeping its 4:3
  // shape.
  EXPECT_EQ(made.image.size(), QSize(256, 192));
  expectPattern(made.image, "made");

  const std::string file = thumbnailpath(root, thumbnailfolderfor(256), fileuri(picture));
  const QImage kept(QString::fromStdString(file));
  EXPECT_EQ(kept.text("Thumb::URI").toStdString(), "file://" + picture);
  EXPECT_EQ(kept.text("Thumb::MTime"), "1600000000");
  EXPECT_EQ(kept.text("Thumb::Size").toStdString(), std::to_string(fs::file_size(picture)));
  // The file and every folder made for it are closed to other users.
  EXPECT_EQ(mode(file), 0600);
  EXPECT_EQ(mode(root), 0700);
  EXPECT_EQ(mode(root + "/large"), 0700);
  // Nothing beside the picture.
  EXPECT_EQ(std::distance(fs::directory_iterator(libraryDir()), fs::directory_iterator()), 1);

  // Hits the file written at 200 because both sizes map to "large".
  const Thumbnail again = cache.thumbnail(picture, 256);
  EXPECT_TRUE(again.cached);
  expectPattern(again.image, "cached");
}

TEST_F(ThumbnailCacheTest, AChangedFileIsMadeAgain) {
  const ThumbnailCache cache(root);
  setTime(picture, 1600000000);
  ASSERT_FALSE(cache.thumbnail(picture, 128).image.isNull());
  // The new time is needed too: a replaced file with the old time and size would still count as
  // fresh.
  fs::copy_file(samplepicture("p3.jpg"), picture, fs::copy_options::overwrite_existing);
  setTime(picture, 1600000100);
  const Thumbnail remade = cache.thumbnail(picture, 128);
  EXPECT_FALSE(remade.cached);
  EXPECT_EQ(remade.image.size(), QSize(32, 32));  // never enlarged
}

TEST_F(ThumbnailCacheTest, AFailureIsRecordedAndNotTriedAgainUntilTheFileChanges) {
  const ThumbnailCache cache(root);
  // A 20-byte file that cannot be decoded, so making its thumbnail fails.
  writeFile(picture, std::string("\xff\xd8\xff\xe0 not a picture", 20));
  setTime(picture, 1600000000);
  const Thumbnail failed = cache.thumbnail(picture, 256);
  EXPECT_TRUE(failed.image.isNull());
  EXPECT_FALSE(failed.problem.isEmpty());
  EXPECT_TRUE(fs::exists(failurepath(root, fileuri(picture))));

  // A good picture of the same time and size would still be the failed file to the cache.
  const Thumbnail recorded = cache.thumbnail(picture, 256);
  EXPECT_TRUE(recorded.cached);
  EXPECT_EQ(recorded.problem, failed.problem);

  // The later time is what clears the recorded failure.
  fs::copy_file(samplepicture("large.jpg"), picture, fs::copy_options::overwrite_existing);
  setTime(picture, 1600000100);
  expectPattern(cache.thumbnail(picture, 256).image, "after the change");
}

TEST_F(ThumbnailCacheTest, ACacheThatCannotBeWrittenStillGivesThumbnails) {
  // A plain file stands where the cache's folder would be, so no folder or thumbnail can be
  // created under it.
  writeFile(path("blocked"), "a file where the cache's folder would be");
  const ThumbnailCache cache(path("blocked") + "/thumbnails");
  expectPattern(cache.thumbnail(picture, 256).image, "unkept");
  EXPECT_FALSE(cache.thumbnail(picture, 256).cached);
  // A missing file gives a problem text instead of an image.
  EXPECT_EQ(cache.thumbnail(path("missing.jpg"), 256).problem, "The file is missing.");
}

}  // namespace
}  // namespace fotivo::test
