/*
 * Tests how the library writes and removes its index and picture files through temporary files.
 * writefileatomic must replace a file's bytes, follow a link to its target and keep the file's
 * permissions. On failure it returns one Problem that names the file and the reason, and it leaves
 * the old bytes and no temporary behind. savelib, savepic and removefile report failures in the
 * same way. picload and loadlib remove old temporaries left by ended processes, together with any
 * second names of those temporaries that the index does not list. writetemporary, placetemporary
 * and unplacetemporary split a write into steps, and a temporary is placed only under a name that
 * is still free.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>

#include "library/atomic_file.h"
#include "library/model.h"
#include "temp_dir.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/read_only_medium.h"

namespace fotivo {
namespace {

using test::FileSizeLimit;
using test::onreadonlymedium;
using test::readfile;
using test::writefile;
namespace fs = std::filesystem;

class AtomicFileTest : public test::TempDirTest {
 protected:
  // Counts every entry of dir, files and directories alike. Tests expect 1 to show that only the
  // target remains and no temporary is left beside it.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
};

TEST_F(AtomicFileTest, ReplacesTheFileAndKeepsItsPermissions) {
  writefile(path("LIBIDX.IDX"), "old");
  fs::permissions(path("LIBIDX.IDX"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // An empty Problems list means the write succeeded.
  EXPECT_TRUE(writefileatomic(path("LIBIDX.IDX"), "new contents").empty());
  EXPECT_EQ(readfile(path("LIBIDX.IDX")), "new contents");
  // Masking with perms::all compares only the permission bits, here 0640.
  EXPECT_EQ(fs::status(path("LIBIDX.IDX")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, ALinkStaysALinkAndItsTargetIsReplaced) {
  fs::create_directory(path("real"));
  writefile(path("real/REMOTE.IDX"), "old");
  fs::create_symlink(path("real/REMOTE.IDX"), path("REMOTE.IDX"));
  // Writing through the link must leave the link itself in place and put the new bytes into the
  // file it points to.
  EXPECT_TRUE(writefileatomic(path("REMOTE.IDX"), "new").empty());
  EXPECT_TRUE(fs::is_symlink(path("REMOTE.IDX")));
  EXPECT_EQ(readfile(path("real/REMOTE.IDX")), "new");
}

struct FailingCase {
  const char* label;
  std::string target;  // below the test's directory
  const char* reason;
};

class AtomicFileFails : public AtomicFileTest, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(AtomicFileFails, NamesTheFileAndTheReason) {
  fs::create_directory(path("LIBIDX.IDX"));  // a directory where the file should be
  const std::string target = path(GetParam().target);
  Problems problems = writefileatomic(target, "data");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].path, target);
  EXPECT_NE(problems[0].message.find("The file " + target + " could not be written: " + GetParam().reason),
            std::string::npos)
      << problems[0].message;
  // The one entry counted is the LIBIDX.IDX directory made at the start of the test.
  EXPECT_EQ(entries(), 1u);  // no temporary file left behind
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileFails,
                         ::testing::Values(FailingCase{"DirectoryMissing", "missing/LIBIDX.IDX", "No such file or directory"},
                                           FailingCase{"PathIsADirectory", "LIBIDX.IDX", "Is a directory"}),
                         [](const auto& info) { return info.param.label; });

TEST_F(AtomicFileTest, AFullDiskLeavesTheOldIndexByteIdentical) {
  const std::string old = "#TRUE#,\"Main\",\" Main library\",\"/h\"\r\n";
  writefile(path("LIBIDX.IDX"), old);
  auto model = std::make_unique<Model>();
  model->liblast = 1;
  model->liblist[0] = {true, "Main", " Main library", "/h"};
  model->liblist[1] = {false, "A LONG ALBUM", "a comment long enough to pass the limit", "/h/A LONG ALBUM"};
  Problems problems;
  {
    FileSizeLimit limit(40);
    // savelib runs inside limit's scope, and the test expects this save to fail with File too
    // large.
    problems = savelib(*model, path("LIBIDX.IDX"), 0);
  }
  ASSERT_EQ(problems.size(), 1u);
  // savelib's own words add the closing sentence about the previous file.
  EXPECT_EQ(problems[0].message, "The file " + path("LIBIDX.IDX") +
                                     " could not be written: File too large. The previous file was left unchanged.");
  EXPECT_EQ(readfile(path("LIBIDX.IDX")), old);
  EXPECT_EQ(entries(), 1u);
  // A failed save leaves the model's count of libraries as it was.
  EXPECT_EQ(model->liblast, 1);
}

// A caller tells the failure in its own words: what the file is, and what stays in place of
// the old file's sentence.
TEST_F(AtomicFileTest, AFailureIsToldInTheCallersWords) {
  writefile(path("SHOT.JPG"), "");
  Problems problems;
  {
    FileSizeLimit limit(1);
    problems = writefileatomic(path("SHOT.JPG"), "picture", {"picture file", " The picture stays on the camera."});
  }
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].message, "The picture file " + path("SHOT.JPG") +
                                     " could not be written: File too large. The picture stays on the camera.");
  EXPECT_EQ(readfile(path("SHOT.JPG")), "");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AReadOnlyDirectoryLeavesTheOldFileByteIdentical) {
  // Root ignores the directory's missing write bit, so the failure this test needs would not
  // happen.
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  writefile(path("PHOTOIDX.IDX"), "\"A\",\"\",\"/a\",\"/b\"\r\n");
  // With read and search only, the directory's files can be read, but no entry can be added,
  // replaced or removed.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  auto model = std::make_unique<Model>();
  model->albumdir = dir;
  model->piccount = 1;
  model->piclist[1] = {"B", "", "/c", "/d"};
  Problems written = savepic(*model);
  // With no pictures, savepic removes the index instead of writing it, and that removal fails here
  // as well.
  model->piccount = 0;
  Problems removed = savepic(*model);
  // Write permission comes back before the assertions, so a failing ASSERT does not end the test
  // with the directory still read-only.
  fs::permissions(dir, fs::perms::owner_all);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_NE(written[0].message.find("Permission denied"), std::string::npos);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_NE(removed[0].message.find("could not be removed"), std::string::npos);
  EXPECT_EQ(readfile(path("PHOTOIDX.IDX")), "\"A\",\"\",\"/a\",\"/b\"\r\n");
}

TEST_F(AtomicFileTest, OnAReadOnlyMediumOnlyAFileStillThereFailsToBeRemoved) {
  writefile(path("PHOTOIDX.IDX"), "kept");
  const int result = onreadonlymedium(dir, [this] {
    const Problems gone = removefile(path("GONE.IDX"));
    const Problems there = removefile(path("PHOTOIDX.IDX"));
    const bool told = there.size() == 1 && there[0].message == "The file " + path("PHOTOIDX.IDX") +
                                                                   " could not be removed: Read-only file system.";
    return (gone.empty() ? 0 : 1) | (told ? 0 : 2);
  });
  if (result < 0) GTEST_SKIP() << "no read-only mount can be made here";
  EXPECT_EQ(result & 1, 0) << "a file already gone was told as a failure";
  EXPECT_EQ(result & 2, 0) << "a file that stayed was not told as a failure";
  EXPECT_EQ(readfile(path("PHOTOIDX.IDX")), "kept");
}

// A process id that is no longer alive: a child that has ended and been waited for.
pid_t endedprocess() {
  // The child exits at once, and waitpid reaps it, so the returned id names a process that has
  // ended.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(AtomicFileTest, OpeningAnAlbumOrLibraryRemovesOnlyOldTemporariesOfEndedSaves) {
  const std::string dead = std::to_string(endedprocess());
  // Older than staletemporaryage by a minute, so these files count as stale.
  const auto old = fs::file_time_type::clock::now() - std::chrono::seconds(staletemporaryage + 60);
  const struct {
    std::string name;
    bool old, removed;
  } cases[] = {
      {".PHOTOIDX.IDX.tmp" + dead + "-0", true, true},
      {".LIBIDX.IDX.tmp" + dead + "-12", true, true},
      {".A.THB.tmp" + dead + "-3", true, true},
      {".PHOTOIDX.IDX.tmp" + dead + "-1", false, false},                   // fresh: a save may be going on
      {".PHOTOIDX.IDX.tmp" + std::to_string(::getpid()) + "-0", true, false},  // this process
      {".PHOTOIDX.IDX.tmp1-0", true, false},                                 // a live process
      {"PHOTOIDX.IDX.tmp" + dead + "-0", true, false},                      // not a name of ours
      {".PHOTOIDX.IDX.tmp" + dead, true, false},
      {".PHOTOIDX.IDX.tmpx-0", true, false},
      {".PHOTOIDX.IDX.part", true, false},
      {"PICTURE.JPG", true, false},
  };
  // Only files named ".<name>.tmp<pid>-<n>" whose pid has ended and that are old enough get
  // removed. This test's own pid and pid 1 count as alive.
  for (const auto& c : cases) {
    writefile(path(c.name), "x");
    if (c.old) fs::last_write_time(path(c.name), old);
  }
  fs::create_directory(path(".DIR.tmp" + dead + "-0"));
  fs::last_write_time(path(".DIR.tmp" + dead + "-0"), old);

  auto model = std::make_unique<Model>();
  model->albumdir = dir;
  EXPECT_TRUE(picload(*model).empty());
  for (const auto& c : cases) EXPECT_EQ(fs::exists(path(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(path(".DIR.tmp" + dead + "-0")));

  // A library is cleaned when its index is loaded.
  writefile(path(".LIBIDX.IDX.tmp" + dead + "-5"), "x");
  fs::last_write_time(path(".LIBIDX.IDX.tmp" + dead + "-5"), old);
  // Loading a library index removes stale temporaries just as opening an album does.
  loadlib(*model, path("LIBIDX.IDX"));
  EXPECT_FALSE(fs::exists(path(".LIBIDX.IDX.tmp" + dead + "-5")));
}

TEST_F(AtomicFileTest, AStaleTemporaryTakesItsSecondNamesThatTheIndexDoesNotList) {
  const std::string dead = std::to_string(endedprocess());
  const auto old = fs::file_time_type::clock::now() - std::chrono::seconds(staletemporaryage + 60);
  // A killed batch placed A.JPG and its thumbnail before the index listed them, and B.JPG
  // after, before it removed the temporary.
  writefile(path("PHOTOIDX.IDX"), "\"B\",\"\",\"" + path("B.JPG") + "\",\"" + path("B.THB") + "\"\r\n");
  const struct {
    std::string temporary, named;
    bool kept;
  } cases[] = {
      {".PICTURE.tmp" + dead + "-0", "A.JPG", false},
      {".THUMBNAIL.tmp" + dead + "-1", "A.THB", false},
      {".PICTURE.tmp" + dead + "-2", "B.JPG", true},
  };
  for (const auto& c : cases) {
    writefile(path(c.temporary), "x");
    // The hard link gives the temporary a second name. A.JPG and A.THB are not in the index, so
    // they go with their temporaries, while B.JPG is listed and stays.
    fs::create_hard_link(path(c.temporary), path(c.named));
    fs::last_write_time(path(c.temporary), old);
  }
  // B.THB exists, so B's listed entry has both of its files.
  writefile(path("B.THB"), "x");

  // A library's listing knows no pictures: the temporaries and their names stay.
  auto model = std::make_unique<Model>();
  // A library listing names no pictures, so loadlib removes none of these temporaries or their
  // second names.
  loadlib(*model, path("LIBIDX.IDX"));
  for (const auto& c : cases) EXPECT_TRUE(fs::exists(path(c.temporary)) && fs::exists(path(c.named))) << c.named;

  model->albumdir = dir;
  EXPECT_TRUE(picload(*model).empty());
  for (const auto& c : cases) {
    EXPECT_FALSE(fs::exists(path(c.temporary))) << c.temporary;
    EXPECT_EQ(fs::exists(path(c.named)), c.kept) << c.named;
  }
  // The listed picture keeps its bytes after its temporary name is removed.
  EXPECT_EQ(readfile(path("B.JPG")), "x");
}

TEST_F(AtomicFileTest, ATemporaryIsPlacedOnlyUnderAFreeName) {
  std::string temp;
  // A return of 0 means the bytes were written. The temporary's name goes into temp, and the
  // target name is not created yet.
  ASSERT_EQ(writetemporary(path("A.JPG"), "new", temp), 0);
  EXPECT_TRUE(temp.starts_with(path(".A.JPG.tmp")));
  EXPECT_FALSE(fs::exists(path("A.JPG")));
  writefile(path("B.JPG"), "old");
  // Placing the temporary under a name that already exists is refused with EEXIST, and the old
  // file stays as it was.
  EXPECT_EQ(placetemporary(temp, path("B.JPG")), EEXIST);
  EXPECT_EQ(readfile(path("B.JPG")), "old");
  ASSERT_EQ(placetemporary(temp, path("A.JPG")), 0);
  EXPECT_EQ(readfile(path("A.JPG")), "new");
  // Removes the placed name again, while the temporary still holds the new bytes.
  unplacetemporary(temp, path("A.JPG"));
  EXPECT_FALSE(fs::exists(path("A.JPG")));
  EXPECT_EQ(readfile(temp), "new");
}

}  // namespace
}  // namespace fotivo
