/*
 * Tests changes to the library index LIBIDX.IDX and to album indexes PHOTOIDX.IDX that are made
 * under file locks and applied to what the file holds at that moment, so another program's writes
 * in between survive. SharedIndexTest sets up albums A and B, with B listing P1 and P2 whose image
 * and thumbnail files exist. The tests cover merging with concurrent changes, refusing changes to
 * entries or albums already gone, unreadable and damaged indexes, a symlinked lock file, album
 * capacity, a bounded wait on a held lock, and the lock of a killed process. They also cover two
 * programs adding remote libraries, and replacelibrary moving the model's held positions.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "library/index_lock.h"
#include "library/index_update.h"
#include "library/library_changes.h"
#include "library/remote_entry.h"
#include "temp_dir.h"

namespace fotivo {
namespace {

using namespace std::chrono_literals;
using test::readfile;
using test::writefile;
namespace fs = std::filesystem;

// A library with the albums A and B, B holding two pictures, as two programs loaded it.
class SharedIndexTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    libfile = path("LIBIDX.IDX");
    // The Main header is followed by albums A and B, all with absolute paths under the temporary
    // directory.
    writefile(libfile, "#TRUE#,\"Main\",\"\",\"" + dir + "\"\r\n#FALSE#,\"A\",\"\",\"" + dir +
                           "/A\"\r\n#FALSE#,\"B\",\"\",\"" + dir + "/B\"\r\n");
    for (const char* album : {"A", "B"}) fs::create_directory(path(album));
    for (const char* picture : {"P1", "P2"}) {
      pictures.push_back(picture_(picture));
      writefile(pictures.back().imagefile, "jpeg");
      writefile(pictures.back().thumbfile, "bmp");
    }
    // Album B's index lists P1 and then P2.
    writefile(album("B"), line(pictures[0]) + line(pictures[1]));
  }
  void TearDown() override {
    // setlockwait is called with no object, so the wait shortened by some tests is set back to
    // 5000 ms before the next test.
    setlockwait(5000ms);
    TempDirTest::TearDown();
  }

  // Only builds the entry; no file is written.
  picentry picture_(const std::string& name) const {
    return {name, "", path("B/" + name + ".JPG"), path("B/" + name + ".THB")};
  }
  // Writes one record the way the album index is expected to hold it: four quoted, comma-separated
  // fields and CRLF.
  static std::string line(const picentry& p) {
    return "\"" + p.name + "\",\"" + p.comment + "\",\"" + p.imagefile + "\",\"" + p.thumbfile + "\"\r\n";
  }
  std::string album(const std::string& name) const { return path(name + "/PHOTOIDX.IDX"); }
  std::vector<std::string> names() const {
    Model model;
    loadlib(model, libfile);
    std::vector<std::string> found;
    // liblast is the index of the last entry, so the loop includes it.
    for (int p = 0; p <= model.liblast; ++p) found.push_back(model.liblist[p].name);
    return found;
  }

  std::string libfile;
  std::vector<picentry> pictures;
};

TEST_F(SharedIndexTest, EachChangeKeepsWhatAnotherProgramWroteMeanwhile) {
  // Two programs each add an album, then edit and delete what the other one still shows.
  ASSERT_TRUE(addalbum(libfile, {false, "X", "", path("X")}).done);
  const LibraryUpdate second = addalbum(libfile, {false, "Y", "", path("Y")});
  ASSERT_TRUE(second.done);
  // Each new album is placed right after the Main header, so Y, added second, comes before X.
  EXPECT_EQ(names(), (std::vector<std::string>{"Main", "Y", "X", "A", "B"}));
  EXPECT_EQ(second.entries.size(), 5u);  // the file as it now is, for the window to show
  EXPECT_TRUE(editalbum(libfile, path("A"), "A", "edited").done);
  EXPECT_TRUE(deletealbum(libfile, path("X")).done);
  EXPECT_EQ(names(), (std::vector<std::string>{"Main", "Y", "A", "B"}));
  // Deleting album X from the library also removes its directory.
  EXPECT_FALSE(fs::exists(path("X")));

  EXPECT_TRUE(appendpicture(libfile, path("B"), picture_("P3")).done);
  EXPECT_TRUE(editpicture(libfile, path("B"), pictures[0], "first").done);
  const AlbumUpdate deleted = deletepicture(libfile, path("B"), pictures[1]);
  ASSERT_TRUE(deleted.done);
  // The local copy takes the edited comment so the expected file text can be built from it.
  pictures[0].comment = "first";
  // P3 is appended at the end and the deleted P2 is gone.
  EXPECT_EQ(readfile(album("B")), line(pictures[0]) + line(picture_("P3")));
  EXPECT_FALSE(fs::exists(pictures[1].imagefile));
  // deleted.entries holds the album as it now is: P1 and P3.
  ASSERT_EQ(deleted.entries.size(), 2u);
}

// A picture's companions beside it go with it: a JPEG copy and a live picture's motion, but
// never a file that another picture of the album lists as its own.
TEST_F(SharedIndexTest, APicturesCompanionsGoWithItAndNoOtherPicturesFile) {
  // H.HEIC has H.JPG beside it, L.JPG has L.MOV, and S.JPG and S.MOV share the stem S but are
  // listed as two pictures.
  const picentry heic{"H", "", path("B/H.HEIC"), path("B/H.THB")}, live{"L", "", path("B/L.JPG"), path("B/L.THB")},
      still{"S", "", path("B/S.JPG"), path("B/S.THB")}, clip{"S", "", path("B/S.MOV"), path("B/S2.THB")};
  for (const std::string& file : {heic.imagefile, path("B/H.JPG"), live.imagefile, path("B/L.MOV"), still.imagefile,
                                  clip.imagefile})
    writefile(file, "bytes");
  const std::vector<picentry> entries{heic, live, still, clip};
  // The image and thumbnail come first whether or not the thumbnail exists; a companion present on
  // disk follows.
  EXPECT_EQ(picturefiles(heic, entries), (std::vector<std::string>{heic.imagefile, heic.thumbfile, path("B/H.JPG")}));
  EXPECT_EQ(picturefiles(live, entries), (std::vector<std::string>{live.imagefile, live.thumbfile, path("B/L.MOV")}));
  // S.MOV would go with S.JPG by its name, but the clip lists it as its own image, so neither
  // picture claims the other's file.
  EXPECT_EQ(picturefiles(still, entries), (std::vector<std::string>{still.imagefile, still.thumbfile}));
  EXPECT_EQ(picturefiles(clip, entries), (std::vector<std::string>{clip.imagefile, clip.thumbfile}));

  // B now lists only H and L, so deleting the album must also remove their companions H.JPG and
  // L.MOV.
  writefile(album("B"), line(heic) + line(live));
  ASSERT_TRUE(deletealbum(libfile, path("B")).done);
  for (const std::string& file : {path("B/H.JPG"), path("B/L.MOV")}) EXPECT_FALSE(fs::exists(file)) << file;
}

TEST_F(SharedIndexTest, AChangeOfWhatIsGoneIsRefusedAndWritesNothing) {
  // P1 is deleted first; both the edit and the second delete below then aim at an entry that is no
  // longer there.
  ASSERT_TRUE(deletepicture(libfile, path("B"), pictures[0]).done);
  const std::string albumbefore = readfile(album("B"));
  for (const AlbumUpdate& update : {editpicture(libfile, path("B"), pictures[0], "late"),
                                    deletepicture(libfile, path("B"), pictures[0])}) {
    EXPECT_FALSE(update.done);
    ASSERT_EQ(update.problems.size(), 1u);
    EXPECT_NE(update.problems[0].message.find("another program has deleted it"), std::string::npos);
    // The refused update still returns the album as it now is, holding only P2.
    EXPECT_EQ(update.entries.size(), 1u);
  }
  EXPECT_EQ(readfile(album("B")), albumbefore);

  ASSERT_TRUE(deletealbum(libfile, path("B")).done);
  const std::string libbefore = readfile(libfile);
  // With B gone from the library, editing or deleting it is refused as well.
  EXPECT_FALSE(editalbum(libfile, path("B"), "B", "late").done);
  EXPECT_FALSE(deletealbum(libfile, path("B")).done);
  // A picture for an album that another program deleted does not bring its index back.
  fs::create_directory(path("B"));
  const AlbumUpdate late = appendpicture(libfile, path("B"), picture_("P9"));
  EXPECT_FALSE(late.done);
  EXPECT_FALSE(fs::exists(album("B")));
  EXPECT_EQ(readfile(libfile), libbefore);

  // The name A is already taken, so no directory A2 is created.
  EXPECT_FALSE(addalbum(libfile, {false, "A", "", path("A2")}).done);  // the name is taken
  EXPECT_FALSE(fs::exists(path("A2")));
}

TEST_F(SharedIndexTest, AnUnreadableIndexIsNeverWrittenOver) {
  fs::remove(album("B"));
  // A directory in the index's place makes reading fail, and the append must leave that directory
  // in place rather than replace it.
  fs::create_directory(album("B"));  // reading it fails
  EXPECT_FALSE(appendpicture(libfile, path("B"), picture_("P3")).done);
  EXPECT_TRUE(fs::is_directory(album("B")));
}

// A link planted under a lock file's name is never followed: the change is refused and
// nothing is created where the link leads.
TEST_F(SharedIndexTest, ALinkedLockFileIsNotFollowed) {
  // The link points at a path that does not exist; if the lock were opened through it, ELSEWHERE
  // would appear.
  fs::create_symlink(path("ELSEWHERE"), lockpath(album("B")));
  const AlbumUpdate update = appendpicture(libfile, path("B"), picture_("P3"));
  EXPECT_FALSE(update.done);
  ASSERT_FALSE(update.problems.empty());
  EXPECT_NE(update.problems.front().message.find("could not be locked"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("ELSEWHERE")));
  EXPECT_EQ(readfile(album("B")), line(pictures[0]) + line(pictures[1]));
}

TEST_F(SharedIndexTest, ADamagedIndexIsKeptAndRepairedByTheChange) {
  // The second record is cut off in the middle of its comment field.
  writefile(album("B"), line(pictures[0]) + "\"P2\",\"cut");
  const AlbumUpdate update = appendpicture(libfile, path("B"), picture_("P3"));
  ASSERT_TRUE(update.done);
  // The damage is reported as one problem, yet the change goes through: the readable P1 is kept,
  // P3 is added and the original text is saved to .damaged.
  EXPECT_EQ(update.problems.size(), 1u);  // told
  EXPECT_EQ(readfile(album("B")), line(pictures[0]) + line(picture_("P3")));
  EXPECT_EQ(readfile(album("B") + ".damaged"), line(pictures[0]) + "\"P2\",\"cut");
}

TEST_F(SharedIndexTest, AFullAlbumTakesNoFurtherPicture) {
  std::string full;
  // piccapacity records fill album B, so one more is over the limit the message states.
  for (int i = 0; i < piccapacity; ++i) full += line(picture_("P" + std::to_string(i)));
  writefile(album("B"), full);
  const AlbumUpdate update = appendpicture(libfile, path("B"), picture_("LAST"));
  EXPECT_FALSE(update.done);
  ASSERT_EQ(update.problems.size(), 1u);
  EXPECT_NE(update.problems[0].message.find("at most 256 pictures"), std::string::npos);
  EXPECT_EQ(readfile(album("B")), full);
}

TEST_F(SharedIndexTest, ALockHeldElsewhereMakesTheLibraryBusyAfterABoundedWait) {
  // A 200 ms wait keeps the busy answer well within the 2 s bound checked below.
  setlockwait(200ms);
  const std::string before = readfile(libfile);
  {
    // A second lock object in the same process holds the library exclusively until this block
    // ends.
    IndexLock other(libfile, IndexLock::Mode::exclusive);  // another window of this process
    ASSERT_TRUE(other.held());
    const auto start = std::chrono::steady_clock::now();
    const LibraryUpdate update = addalbum(libfile, {false, "X", "", path("X")});
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_FALSE(update.done);
    ASSERT_EQ(update.problems.size(), 1u);
    EXPECT_NE(update.problems[0].message.find("The library is busy"), std::string::npos);
    // Album changes wait for a change of the library as a whole.
    EXPECT_FALSE(appendpicture(libfile, path("B"), picture_("P3")).done);
  }
  EXPECT_EQ(readfile(libfile), before);
  EXPECT_FALSE(fs::exists(path("X")));
  // Once the other lock is released, the same addition succeeds.
  EXPECT_TRUE(addalbum(libfile, {false, "X", "", path("X")}).done);
}

TEST_F(SharedIndexTest, TheLockOfAKilledOwnerIsNotHonoured) {
  // 2000 ms is enough for the parent's change to get the lock once the owner is dead.
  setlockwait(2000ms);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t owner = fork();
  // The child takes the lock, reports over the pipe whether it holds it, and waits until killed;
  // _exit only runs if pause returns.
  if (owner == 0) {
    IndexLock lock(libfile, IndexLock::Mode::exclusive);
    char held = lock.held() ? 'y' : 'n';
    (void)!write(ready[1], &held, 1);
    pause();
    _exit(0);
  }
  char held = 0;
  // The parent blocks on the pipe until the child holds the lock, so the kill cannot come before
  // the lock is taken.
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  kill(owner, SIGKILL);
  waitpid(owner, nullptr, 0);
  // After the owner is killed, its lock does not block the change.
  EXPECT_TRUE(addalbum(libfile, {false, "X", "", path("X")}).done);
  close(ready[0]);
  close(ready[1]);
}

TEST_F(SharedIndexTest, KnownLibrariesAddedByTwoProgramsAreBothKept) {
  for (const char* name : {"ONE", "TWO"})
    ASSERT_TRUE(updateremote(dir, [&](Model& known) {
                  EXPECT_TRUE(addremote(known, remoteentry("/m", name, "")));
                  return Problems{};
                }).done);
  Model model;
  model.homedir = dir;
  remoteload(model);
  ASSERT_EQ(model.rmtlast, 2);
  EXPECT_EQ(model.rmtlist[0], remoteentry("/m", "ONE", ""));
  // The empty record at position 1 follows the first entry, as in the REMOTE.IDX format, so the
  // second library lands at 2.
  EXPECT_EQ(model.rmtlist[1], "");
  EXPECT_EQ(model.rmtlist[2], remoteentry("/m", "TWO", ""));
}

// Two libraries in the tree; the first one changed on disk under the program.
TEST(ReplaceLibrary, HeldPositionsFollowTheirEntries) {
  // The model is put on the heap because it is large.
  auto model = std::make_unique<Model>();
  const std::vector<libentry> shown{{true, "Main", "", "/m"}, {false, "A", "", "/m/A"}, {false, "B", "", "/m/B"},
                                    {true, "Other", "", "/o"}, {false, "C", "", "/o/C"}};
  struct Case {
    std::vector<libentry> now;
    int curalbum, actlib;  // before: curalbum 2 (B), actlib 4 (C)
    int wantcur, wantact, wantlast;
  };
  const Case cases[] = {
      {{shown[0], {false, "N", "", "/m/N"}, shown[1], shown[2]}, 2, 4, 3, 5, 5},  // an album added
      {{shown[0], shown[2]}, 2, 4, 1, 3, 3},                                      // A deleted
      {{shown[0], shown[1]}, 2, 4, 0, 3, 3},                                      // the open album deleted
  };
  for (const Case& c : cases) {
    model->liblast = -1;
    for (const libentry& e : shown) model->liblist[++model->liblast] = e;
    model->curalbum = c.curalbum;
    model->actlib = model->actlibhdr = c.actlib;
    // The library whose header is at position 0 is replaced by c.now, and the entries of the Other
    // library shift with it.
    ASSERT_TRUE(replacelibrary(*model, 0, c.now));
    EXPECT_EQ(model->curalbum, c.wantcur);
    EXPECT_EQ(model->actlib, c.wantact);
    EXPECT_EQ(model->liblast, c.wantlast);
    // C, the last entry of the second library, stays last in every case.
    EXPECT_EQ(model->liblist[model->liblast].name, "C");
    EXPECT_EQ(libraryentries(*model, 0).size(), c.now.size());
  }
}

}  // namespace
}  // namespace fotivo
