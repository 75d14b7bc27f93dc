// Copied libraries and links that lead elsewhere, on real directories: what is inside what,
// index files that are links to outside, and making a copy (made with cp -r) its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "library/atomic_file.h"
#include "library/containment.h"
#include "library/index_update.h"
#include "library/model.h"
#include "library/relocation.h"
#include "library/remote_entry.h"
#include "temp_dir.h"
#include "tests/support/library_copy.h"

namespace fotivo {
namespace {

using test::copytree;
using test::makelibrary;
using test::readfile;
using test::snapshot;
using test::writefile;
namespace fs = std::filesystem;

// One case: the path, the directory to test it against, and whether the path counts as inside.
struct InsideCase {
  const char *path, *dir;
  bool inside;
};

// These are judged from the text alone, with no such directories on disk. Matching is by whole
// components, so /a/bc is not in /a/b. A dot or a doubled slash is dropped, and ".." is resolved
// by the text, on the directory side as well. An empty side, or one relative side against one
// absolute side, is never inside.
TEST(Containment, PathInsideByItsText) {
  const InsideCase cases[] = {{"/a/b/c", "/a/b", true},    {"/a/b", "/a/b", true},       {"/a/b/", "/a/b", true},
                              {"/a/bc", "/a/b", false},    {"/a/b/../c", "/a/b", false}, {"/a/b/./c/d", "/a/b/", true},
                              {"/a", "/a/b", false},       {"", "/a", false},            {"/a/b/c", "", false},
                              {"/a//b/c", "/a/b", true},   {"/a/b/..", "/a/b", false},   {"/a/b/.", "/a/b", true},
                              {"a/b", "a", true},          {"a/b", "/a", false},         {"/a", "/", true},
                              {"/", "/a", false},          {"../a", "..", true},         {"/a/b", "/a/b/c/..", true}};
  // Each failure prints both the path and the directory.
  for (const InsideCase& c : cases) EXPECT_EQ(pathinside(c.path, c.dir), c.inside) << c.path << " in " << c.dir;
}

class ContainmentTest : public test::TempDirTest {};

// Here real directories decide. A file need not exist, but the directory above it must, and no
// step may be a link that leads out. The album directory itself does not count as inside.
TEST_F(ContainmentTest, AFileIsInsideOnlyWhenItsDirectoryReallyIs) {
  fs::create_directories(path("ALBUM/sub"));
  fs::create_directory(path("elsewhere"));
  fs::create_directory_symlink(path("elsewhere"), path("ALBUM/link"));
  fs::create_symlink(path("elsewhere/doc"), path("ALBUM/filelink"));
  EXPECT_TRUE(fileinside(path("ALBUM/P1.JPG"), path("ALBUM")));
  EXPECT_TRUE(fileinside(path("ALBUM/sub/P1.JPG"), path("ALBUM")));
  EXPECT_TRUE(fileinside(path("ALBUM/filelink"), path("ALBUM")));  // deleting it removes the link only
  EXPECT_FALSE(fileinside(path("ALBUM/link/doc"), path("ALBUM")));
  EXPECT_FALSE(fileinside(path("ALBUM/../elsewhere/doc"), path("ALBUM")));
  EXPECT_FALSE(fileinside(path("elsewhere/doc"), path("ALBUM")));
  EXPECT_FALSE(fileinside(path("ALBUM"), path("ALBUM")));
  EXPECT_FALSE(fileinside(path("ALBUM/missing/P1.JPG"), path("ALBUM")));
}

// An album directory leads out of its library only through a link below the library's
// directory, at its own name or at a step between; a link that stays inside does not.
TEST_F(ContainmentTest, ADirectoryLeadsOutsideOnlyThroughALinkThatDoes) {
  // The layout: LINKOUT and SUB2 are links to elsewhere, while LINKIN is a link back into
  // LIB/ALBUM.
  fs::create_directories(path("LIB/ALBUM"));
  fs::create_directories(path("LIB/SUB/INNER"));
  fs::create_directories(path("elsewhere/INNER"));
  fs::create_directory_symlink(path("elsewhere"), path("LIB/LINKOUT"));
  fs::create_directory_symlink(path("LIB/ALBUM"), path("LIB/LINKIN"));
  fs::create_directory_symlink(path("elsewhere"), path("LIB/SUB2"));
  // SUB2/INNER leads out through a link at a middle step, and ALBUM/../LINKOUT reaches the outward
  // link through a "..". The path elsewhere/INNER lies outside already but passes through no link
  // below LIB, so it gives false.
  const std::pair<const char*, bool> cases[] = {
      {"LIB/ALBUM", false},   {"LIB/LINKOUT", true},        {"LIB/LINKIN", false},
      {"LIB/missing", false}, {"LIB/SUB/INNER", false},     {"LIB/SUB2/INNER", true},
      {"LIB", false},         {"LIB/ALBUM/../LINKOUT", true}, {"elsewhere/INNER", false}};
  for (const auto& [name, outside] : cases) EXPECT_EQ(linkedoutside(path(name), path("LIB")), outside) << name;
}

// An index file that is a link to a user's file outside its directory is neither read nor
// written through, by any of the index procedures; the user's file stays byte for byte.
TEST_F(ContainmentTest, AnIndexLinkToOutsideIsRefused) {
  fs::create_directory(path("lib"));
  fs::create_directory(path("user"));
  // This is a valid library record, so reading the user's file as an index would succeed and could
  // be noticed.
  const std::string record = "#TRUE#,\"Main\",\"\",\"" + path("lib") + "\"\r\n";
  writefile(path("user/important.doc"), record);
  // Each index file appears twice, once for a procedure that reads it and once for one that writes
  // it.
  const struct {
    const char* name;
    std::function<Problems(Model&)> use;
  } uses[] = {
      {"LIBIDX.IDX", [&](Model& m) { return loadlib(m, path("lib/LIBIDX.IDX")); }},
      {"LIBIDX.IDX", [&](Model& m) {
         // Gives savelib one library entry to write.
         m.liblist[0] = {true, "Main", "", path("lib")};
         m.liblast = 0;
         return savelib(m, path("lib/LIBIDX.IDX"), 0);
       }},
      {"PHOTOIDX.IDX", [&](Model& m) { return picload(m); }},
      {"PHOTOIDX.IDX", [&](Model& m) {
         // Through a library elsewhere that lists the album.
         fs::create_directory(path("other"));
         // Another library lists this album, so the write reaches the linked PHOTOIDX.IDX by that
         // route.
         writefile(path("other/LIBIDX.IDX"), "#TRUE#,\"Other\",\"\",\"" + path("other") + "\"\r\n#FALSE#,\"LIB\",\"\",\"" +
                                                 m.albumdir + "\"\r\n");
         return appendpicture(path("other/LIBIDX.IDX"), m.albumdir, {"P", "", "/x", "/y"}).problems;
       }},
      {"REMOTE.IDX", [&](Model& m) { return remoteload(m); }},
      {"REMOTE.IDX", [&](Model& m) {
         // The count is set before the remote list is saved.
         m.rmtlast = 1;
         return saveremote(m);
       }},
  };
  // The existing target must stay byte for byte, and the missing one must not be created by a
  // write.
  for (const char* target : {"user/important.doc", "user/missing.doc"}) {
    for (const auto& use : uses) {
      SCOPED_TRACE(std::string(use.name) + " -> " + target);
      const std::string link = path("lib/") + use.name;
      fs::create_symlink(path(target), link);
      auto model = std::make_unique<Model>();
      // Both directories point at lib, so each procedure looks for its index there and finds the
      // link.
      model->homedir = model->albumdir = path("lib");
      Problems problems = use.use(*model);
      // Exactly one problem, and it names the link and where the link leads.
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].message.find("The file " + link + " is a link to " + path(target)), std::string::npos)
          << problems[0].message;
      EXPECT_TRUE(model->liblast <= 0 && model->piccount == 0);
      // The link must still be a link, not replaced by a regular file.
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(readfile(path("user/important.doc")), record);
      EXPECT_FALSE(fs::exists(path("user/missing.doc")));
      // Removing the link lets the next use create its own.
      fs::remove(link);
    }
  }
}

// Each test starts from a library made in ORIG and copied whole to COPY. The snapshot of ORIG
// taken before the test lets the test prove the original was never touched.
class RelocationTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    orig = path("ORIG");
    copy = path("COPY");
    makelibrary(orig);
    copytree(orig, copy);
    before = snapshot(orig);
  }

  std::string orig, copy;
  std::map<std::string, std::string> before;
};

// The copy's index still names ORIG's directories, so they are listed as misplaced when checked
// against COPY, and none are listed when checked against ORIG.
TEST_F(RelocationTest, ACopyIsFoundOutOfPlaceAndMadeItsOwnLeavingTheOriginal) {
  auto model = std::make_unique<Model>();
  model->homedir = copy;
  ASSERT_TRUE(loadlib(*model, copy + libidxname).empty());
  EXPECT_EQ(misplaceddirs(*model, 0, model->liblast, copy),
            (std::vector<std::string>{orig, orig + "/HOLIDAY", orig + "/TEMP"}));
  EXPECT_TRUE(misplaceddirs(*model, 0, model->liblast, orig).empty());
  const std::string origindex = readfile(orig + libidxname), origremote = readfile(orig + remoteidxname);

  // Making the copy its own rewrites the directories to COPY and keeps the old index and remote
  // files as .bak.
  ASSERT_TRUE(makelibraryown(*model, 0, model->liblast, copy, true).empty());
  EXPECT_TRUE(misplaceddirs(*model, 0, model->liblast, copy).empty());
  EXPECT_EQ(model->liblist[1].dir, copy + "/HOLIDAY");
  EXPECT_EQ(readfile(copy + "/LIBIDX.IDX.bak"), origindex);
  EXPECT_EQ(readfile(copy + "/REMOTE.IDX.bak"), origremote);
  auto reloaded = std::make_unique<Model>();
  reloaded->homedir = copy;
  ASSERT_TRUE(loadlib(*reloaded, copy + libidxname).empty());
  EXPECT_EQ(reloaded->liblist[0].dir, copy);
  EXPECT_EQ(reloaded->liblist[2].dir, copy + "/TEMP");
  reloaded->albumdir = copy + "/HOLIDAY";
  ASSERT_TRUE(picload(*reloaded).empty());
  // The picture records are rewritten as well, and the old picture index is kept beside them.
  EXPECT_EQ(reloaded->piclist[1].imagefile, copy + "/HOLIDAY/P1.JPG");
  EXPECT_EQ(reloaded->piclist[1].thumbfile, copy + "/HOLIDAY/P1.BMP");
  EXPECT_TRUE(fs::exists(copy + "/HOLIDAY/PHOTOIDX.IDX.bak"));
  ASSERT_TRUE(remoteload(*reloaded).empty());
  // A remote entry under ORIG moves to COPY and keeps its comment. One on another drive, at index
  // 2, is left as it was.
  EXPECT_EQ(remotedir(reloaded->rmtlist[0]), copy + "/ARCHIVE");
  EXPECT_EQ(reloaded->rmtlist[0], remoteentry(copy, "ARCHIVE", "Old"));
  EXPECT_EQ(remotedir(reloaded->rmtlist[2]), "/media/stick/SCANS");
  EXPECT_EQ(snapshot(orig), before);
}

// Only the picture index points back to ORIG, so both the image and the thumbnail paths are
// listed.
TEST_F(RelocationTest, AnAlbumCopiedAloneIsMadeItsOwnThroughItsPictureIndex) {
  auto model = std::make_unique<Model>();
  model->albumdir = copy + "/HOLIDAY";
  ASSERT_TRUE(picload(*model).empty());
  EXPECT_EQ(misplacedpictures(*model), (std::vector<std::string>{orig + "/HOLIDAY/P1.JPG", orig + "/HOLIDAY/P1.BMP"}));
  // A backup already there with other data is kept too.
  writefile(copy + "/HOLIDAY/PHOTOIDX.IDX.bak", "someone's");
  ASSERT_TRUE(makealbumown(*model).empty());
  EXPECT_TRUE(misplacedpictures(*model).empty());
  // The existing backup is not overwritten, and the old index goes to the next free name, .bak.2.
  EXPECT_EQ(readfile(copy + "/HOLIDAY/PHOTOIDX.IDX.bak"), "someone's");
  EXPECT_EQ(readfile(copy + "/HOLIDAY/PHOTOIDX.IDX.bak.2"), readfile(orig + "/HOLIDAY/PHOTOIDX.IDX"));
  EXPECT_EQ(snapshot(orig), before);
}

}  // namespace
}  // namespace fotivo
