/*
 * Tests SearchCache against a small library made afresh for each test: two albums and four
 * pictures, with marks written by this program and sidecars written as another program writes
 * them. The parameterised table opens and refreshes the cache, then checks each query's names, in
 * order, and its total. The other tests cover the limit, refreshing after outside changes, month
 * and tag counts, a damaged cache file, and a cache locked by another connection. Every test opens
 * the cache through opened(), which expects no problems, and refreshes it before searching.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "catalog/search_cache.h"
#include "catalog/sidecar.h"
#include "library/index_update.h"
#include "tests/library/temp_dir.h"

namespace fotivo {
namespace {

using test::writefile;
namespace fs = std::filesystem;

// A library of two albums: TEMP with a tagged JPEG, a RAW and a video, TRIPS with a picture
// whose sidecar has the short name. The cache goes to a home of the test's own.
class SearchCacheTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ::setenv("XDG_CACHE_HOME", path("cache").c_str(), 1);
    library = path("lib");
    ASSERT_TRUE(createlibrary(library, "Main", " Main library").empty());
    ASSERT_TRUE(updatelibrary(library + "/LIBIDX.IDX", [&](std::vector<libentry>& entries) {
                  entries.push_back({false, "TRIPS", "Holidays", library + "/TRIPS"});
                  return Problems{};
                }).done);
    fs::create_directory(library + "/TRIPS");
    // Beach is the only picture this program marks: tag Places/Italy/Rome, 4 stars, red label,
    // pick.
    add("TEMP", "Beach", "sunny day", "IMG_1.JPG", [](Marks& m) {
      m.tags = {{"Places", "Italy", "Rome"}};
      m.rating = 4;
      m.label = Label::red;
      m.pick = Pick::pick;
    });
    add("TEMP", "Cat", "", "CAT.CR2", nullptr);
    // The sidecar is named after the whole file name and gives a camera model, 2 stars and a date
    // in May 2020, which the CameraModel, AtLeastStars, DateRange and timeline checks rely on.
    writefile(library + "/TEMP/CAT.CR2.xmp",
              "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
              "<rdf:Description xmlns:tiff='http://ns.adobe.com/tiff/1.0/' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
              "xmlns:exif='http://ns.adobe.com/exif/1.0/' tiff:Model='PowerShot G7' xmp:Rating='2' "
              "exif:DateTimeOriginal='2020-05-01T09:00:00'/></rdf:RDF></x:xmpmeta>");
    add("TEMP", "Clip", "the \"kids\"", "CLIP.MOV", nullptr);
    // Sets the clip's file time 400 days back, away from the times of the files just written.
    fs::last_write_time(library + "/TEMP/CLIP.MOV", fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    add("TRIPS", "Rome at night", "", "IMG_9.JPG", nullptr);
    // The short sidecar name (IMG_9.xmp for IMG_9.JPG), with rating -1 and a non-Latin tag; the
    // Rejected and NonLatinTag cases expect this picture.
    writefile(library + "/TRIPS/IMG_9.xmp",
              "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
              "<rdf:Description xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
              "xmp:Rating='-1'><dc:subject><rdf:Bag><rdf:li>東京</rdf:li></rdf:Bag></dc:subject>"
              "</rdf:Description></rdf:RDF></x:xmpmeta>");
  }

  void add(const std::string& album, const std::string& name, const std::string& comment, const std::string& file,
           const std::function<void(Marks&)>& marks) {
    const std::string dir = library + "/" + album, image = dir + "/" + file;
    writefile(image, "");
    ASSERT_TRUE(appendpicture(library + "/LIBIDX.IDX", dir, {name, comment, image, dir + "/" + file + ".BMP"}).done);
    // Marks go into a sidecar only when given; the picture file itself is empty.
    if (marks) {
      ASSERT_TRUE(updatesidecar(image, marks).done);
    }
  }

  std::unique_ptr<SearchCache> opened(int waitms = 5000) {
    Problems problems;
    auto cache = SearchCache::open(library, problems, waitms);
    // The message is built only when the check fails, so front() is reached only when problems is
    // non-empty.
    EXPECT_TRUE(problems.empty()) << problems.front().message;
    return cache;
  }

  static std::vector<std::string> names(const Findings& findings) {
    std::vector<std::string> out;
    for (const Found& found : findings.found) out.push_back(found.picture.name);
    return out;
  }

  std::string library;
};

struct Case {
  const char* name;
  Query query;
  std::vector<std::string> expected;
};

Query text(const char* words) {
  Query query;
  query.text = words;
  return query;
}

template <typename Set>
Query with(Set set) {
  Query query;
  set(query);
  return query;
}

class SearchTable : public SearchCacheTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SearchTable, FindsWhatTheQueryAsks) {
  auto cache = opened();
  ASSERT_TRUE(cache);
  const Refreshed refreshed = cache->refresh();
  EXPECT_EQ(refreshed.albums, 2);
  EXPECT_EQ(refreshed.pictures, 4);
  const Findings findings = cache->search(GetParam().query);
  EXPECT_EQ(names(findings), GetParam().expected);
  EXPECT_EQ(findings.total, int(GetParam().expected.size()));
}

// Text matches the start of a word in a name, comment, tag, camera model or album, whatever the
// case: "rom" finds Beach through its tag Rome. A tag query matches whole levels and everything
// below them, so Places/It finds nothing.
const Case cases[] = {
    {"NameAndTagByTheirStart", text("rom"), {"Beach", "Rome at night"}},
    {"Comment", text("SUNNY"), {"Beach"}},
    {"EveryWordMustMatch", text("rome night"), {"Rome at night"}},
    {"CameraModel", text("powershot"), {"Cat"}},
    {"AlbumName", text("trips"), {"Rome at night"}},
    {"NonLatinTag", text("東京"), {"Rome at night"}},
    {"QuotesAreText", text("\"kids"), {"Clip"}},
    {"NothingMatches", text("zebra"), {}},
    {"AtLeastStars", with([](Query& q) { q.minrating = 2; }), {"Beach", "Cat"}},
    {"Label", with([](Query& q) { q.label = Label::red; }), {"Beach"}},
    {"Rejected", with([](Query& q) { q.pick = Pick::reject; }), {"Rome at night"}},
    {"Raw", with([](Query& q) { q.kind = Kind::raw; }), {"Cat"}},
    {"Video", with([](Query& q) { q.kind = Kind::video; }), {"Clip"}},
    {"DateRange", with([](Query& q) { q.from = "2020-01-01", q.to = "2020-12-31"; }), {"Cat"}},
    {"TagAndBelow", with([](Query& q) { q.tag = {"Places", "Italy"}; }), {"Beach"}},
    {"TagIsWholeLevels", with([](Query& q) { q.tag = {"Places", "It"}; }), {}},
};

INSTANTIATE_TEST_SUITE_P(Queries, SearchTable, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchCacheTest, TheLimitCutsTheListButNotTheCount) {
  auto cache = opened();
  cache->refresh();
  Query all;
  all.limit = 2;
  const Findings findings = cache->search(all);
  EXPECT_EQ(findings.found.size(), 2u);
  // total still counts all four pictures.
  EXPECT_EQ(findings.total, 4);
}

TEST_F(SearchCacheTest, FollowsTheLibraryFromItsFilesTimes) {
  auto cache = opened();
  cache->refresh();
  // Nothing changed: nothing is read again.
  Refreshed again = cache->refresh();
  // No file time changed, so neither albums nor pictures are read again.
  EXPECT_EQ(again.albums + again.pictures, 0);

  // Another program rewrites a sidecar in place.
  const std::string sidecar = library + "/TEMP/CAT.CR2.xmp";
  std::string data = test::readfile(sidecar);
  // The 14 replaced characters keep the length while the rating goes from 2 to 5; moving the time
  // 2 seconds on makes it differ from the time read before.
  data.replace(data.find("xmp:Rating='2'"), 14, "xmp:Rating='5'");
  writefile(sidecar, data);
  fs::last_write_time(sidecar, fs::last_write_time(sidecar) + std::chrono::seconds(2));
  again = cache->refresh();
  EXPECT_EQ(again.albums, 0);
  EXPECT_EQ(again.pictures, 1);
  EXPECT_EQ(names(cache->search(with([](Query& q) { q.minrating = 5; }))), std::vector<std::string>{"Cat"});

  // An album leaves the library; one of its pictures is renamed.
  ASSERT_TRUE(updatelibrary(library + "/LIBIDX.IDX", [](std::vector<libentry>& entries) {
                // TRIPS was added last, so pop_back drops it; TEMP's first picture, Beach, is
                // renamed Shore.
                entries.pop_back();
                return Problems{};
              }).done);
  ASSERT_TRUE(updatealbum(library + "/LIBIDX.IDX", library + "/TEMP", [](std::vector<picentry>& pictures) {
                pictures[0].name = "Shore";
                return Problems{};
              }).done);
  again = cache->refresh();
  EXPECT_EQ(again.albums, 1);
  EXPECT_EQ(names(cache->search({})), (std::vector<std::string>{"Shore", "Cat", "Clip"}));

  // This program's own change of a picture's marks.
  Marks marks;
  marks.tags = {{"Pets"}};
  // A change made through the cache is found without a refresh().
  cache->setmarks(library + "/TEMP/CAT.CR2", marks);
  EXPECT_EQ(names(cache->search(text("pets"))), std::vector<std::string>{"Cat"});
}

TEST_F(SearchCacheTest, TimelineAndTagTree) {
  auto cache = opened();
  cache->refresh();
  // The range holds nothing, so total is zero, yet months still count all four pictures, starting
  // with Cat's 2020-05.
  const Findings dated = cache->search(with([](Query& q) { q.from = q.to = "2999-01-01"; }));
  EXPECT_EQ(dated.total, 0);
  const std::vector<MonthCount>& months = dated.months;
  ASSERT_GE(months.size(), 2u);
  EXPECT_EQ(months[0].month, "2020-05");
  int total = 0;
  for (const MonthCount& month : months) total += month.count;
  EXPECT_EQ(total, 4);

  const std::vector<TagCount> tags = cache->tags();
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].tag, (Tag{"Places", "Italy", "Rome"}));
  EXPECT_EQ(tags[1].tag, Tag{"東京"});
  EXPECT_EQ(tags[1].count, 1);
}

TEST_F(SearchCacheTest, ADamagedCacheIsMadeAgain) {
  const std::string file = cachefile(library);
  fs::create_directories(fs::path(file).parent_path());
  // Fills the cache's path with 8192 bytes of 'x'; opening must make a working cache at that same
  // path, outside the library.
  writefile(file, std::string(8192, 'x'));
  auto cache = opened();
  ASSERT_TRUE(cache);
  EXPECT_EQ(cache->file(), file);
  cache->refresh();
  EXPECT_EQ(cache->search({}).total, 4);
  EXPECT_FALSE(fs::exists(path("lib/" + fs::path(file).filename().string()))) << "written into the library";
}

TEST_F(SearchCacheTest, ACacheHeldByAnotherWindowIsWaitedForThenMadeAside) {
  opened();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(cachefile(library).c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE holds the write lock on the existing cache file until the ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::string aside;
  {
    // Opening with a 50 ms wait still succeeds on the locked file. The refresh then moves to a
    // file aside, which is gone once the cache is destroyed at the end of the block.
    auto cache = opened(50);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->file(), cachefile(library)) << "reading waits for no one";
    EXPECT_TRUE(cache->refresh().problems.empty());
    aside = cache->file();
    EXPECT_NE(aside, cachefile(library));
    EXPECT_EQ(cache->search(text("beach")).total, 1);
  }
  EXPECT_FALSE(fs::exists(aside));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

}  // namespace
}  // namespace fotivo
