// Copied and foreign libraries in the running program: a copy made with cp -r never changes
// its original, index files that are links to outside are refused, and files outside an
// album's directory are never deleted.
#include <QListWidget>
#include <filesystem>
#include <functional>
#include <map>

#include "albums/album_commands.h"
#include "albums/listform.h"
#include "albums/picture_ops.h"
#include "albums/remote_libraries.h"
#include "library/index_update.h"
#include "tests/albums/albums_fixture.h"
#include "tests/support/library_copy.h"
#include "tests/support/library_entries.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;
using Answer = ModalSeam::Answer;

// Each test gets an original library ORIG, a copy of it made with copytree as COPY, and a snapshot
// of ORIG taken before anything runs. Tests end by comparing ORIG against that snapshot.
class MovedLibraryTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    orig = path("ORIG");
    copy = path("COPY");
    makelibrary(orig);
    copytree(orig, copy);
    before = snapshot(orig);
  }
  void startIn(const std::string& dir) {
    // Changes the process's working directory before start, which is how the tests open the copy
    // rather than the test's own library.
    fs::current_path(dir);
    start();
  }
  // The last row named name.
  int row(const std::string& name) {
    // Scans every row and keeps overwriting found, so a name listed twice gives its later row; an
    // absent name gives -1.
    int found = -1;
    for (int p = 0; p <= model().liblast; ++p)
      if (model().liblist[p].name == name) found = p;
    return found;
  }
  void openAlbum(const std::string& name) {
    // Selecting row 0 gives the picture commands a picture to act on.
    main->openEntry(row(name));
    main->pics()->setCurrentRow(0);
  }
  // Chooses row r of the list dialog that the command shows.
  void chooseRow(int r) {
    seam.onModal([r](QDialog& dialog) {
      auto& form = static_cast<Listform&>(dialog);
      // Emitting itemClicked for row r picks that row the way a click would.
      emit form.listlist()->itemClicked(form.listlist()->item(r));
    });
  }
  // Runs a command that must be refused with one message under its own title.
  void refused(const std::function<void(Main&)>& command, const QString& title) {
    // Exactly one more dialog must appear, under the given title, and its text must carry both
    // phrases.
    const std::size_t shown = seam.shown.size();
    command(*main);
    ASSERT_EQ(seam.shown.size(), shown + 1) << title.toStdString();
    EXPECT_EQ(seam.shown.back().title, title);
    EXPECT_TRUE(seam.shown.back().text.contains("read-only for this session")) << seam.shown.back().text.toStdString();
    EXPECT_TRUE(seam.shown.back().text.contains("nothing was changed or written"));
  }
  bool shownWith(const std::string& part) {
    // Substring search over every message shown so far.
    for (const QString& text : seam.messages())
      if (text.contains(QString::fromStdString(part))) return true;
    return false;
  }

  std::string orig, copy;
  std::map<std::string, std::string> before;
};

TEST_F(MovedLibraryTest, ACopyLeftAsItIsRefusesEveryChangeAndWritesNothing) {
  const auto copied = snapshot(copy);
  // Answer No to the single Yes/No question about the copy, which keeps the copy read-only for the
  // session.
  seam.answer(Answer::No);
  startIn(copy);
  ASSERT_EQ(seam.shown.size(), 1u);
  // The question is the only thing shown at start, and it names the copy's index and a directory
  // in ORIG.
  EXPECT_EQ(seam.shown[0].buttons, ModalSeam::Buttons::YesNo);
  EXPECT_TRUE(shownWith("The library index " + copy + "/LIBIDX.IDX names directories elsewhere than " + copy));
  EXPECT_TRUE(shownWith(orig + "/HOLIDAY"));

  // Each changing command is refused under its own title with the read-only wording.
  refused(Addcat, "Add Album");
  refused(createrlib, "Create remote Library");
  openAlbum("HOLIDAY");
  ASSERT_EQ(model().piccount, 1);
  refused(delpix, "Delete picture");
  refused(ephotocmt, "Edit comments");
  refused(EditCat, "Edit Album comments");
  refused(delcat, "Delete Album");
  // A known library that lies in the original is the original's: attached, it is read-only too.
  chooseRow(0);
  attachlib(*main);
  EXPECT_TRUE(shownWith("The library " + orig + "/ARCHIVE/LIBIDX.IDX lies in " + orig));
  main->openEntry(row("ARCHIVE"));
  refused(Addcat, "Add Album");

  // Neither tree changed by even one file.
  EXPECT_EQ(snapshot(orig), before);
  EXPECT_EQ(snapshot(copy), copied);
}

TEST_F(MovedLibraryTest, ACopyMadeItsOwnChangesOnlyItself) {
  // Answering Yes makes the copy its own.
  seam.answer(Answer::Yes);
  startIn(copy);
  // The copy's old index is kept as LIBIDX.IDX.bak, which equals ORIG's index; row 0 now names
  // COPY.
  EXPECT_EQ(readFile(copy + "/LIBIDX.IDX.bak"), readFile(orig + "/LIBIDX.IDX"));
  EXPECT_EQ(model().liblist[0].dir, copy);

  confirmDialog("NEW");
  Addcat(*main);
  EXPECT_TRUE(fs::is_directory(copy + "/NEW"));
  openAlbum("HOLIDAY");
  // Picture records now point into COPY, so deleting P1 removes COPY's file only.
  EXPECT_EQ(model().piclist[1].imagefile, copy + "/HOLIDAY/P1.JPG");
  seam.answer(Answer::Ok);
  delpix(*main);
  EXPECT_FALSE(fs::exists(copy + "/HOLIDAY/P1.JPG"));
  // The known library inside the copy now is the copy's, and is offered to be made its own.
  seam.answer(Answer::Yes);
  chooseRow(0);
  attachlib(*main);
  EXPECT_EQ(model().liblist[row("ARCHIVE")].dir, copy + "/ARCHIVE");
  // The queued Yes was taken by the offer, so no answer is left over.
  EXPECT_TRUE(seam.answers.empty());

  EXPECT_EQ(snapshot(orig), before);
}

TEST_F(MovedLibraryTest, AnAttachedCopyLeftAsItIsIsReadOnly) {
  start();
  seam.answer(Answer::No);
  // Attaching the copy from another library raises the same question; No keeps it read-only.
  attachlibrary(*main, copy + "/LIBIDX.IDX");
  EXPECT_TRUE(shownWith("The library index " + copy + "/LIBIDX.IDX"));
  main->openEntry(row("Main"));
  refused(Addcat, "Add Album");
  openAlbum("HOLIDAY");
  refused(delpix, "Delete picture");
  EXPECT_EQ(snapshot(orig), before);
}

class CopiedAlbumTest : public MovedLibraryTest {
 protected:
  // Album HOLIDAY of the library in the test's directory is a copy of the original's.
  void SetUp() override {
    MovedLibraryTest::SetUp();
    start();
    // HOLIDAY in the test's library is a copy of ORIG's album, so its PHOTOIDX.IDX still names
    // ORIG's files. It is listed at row 1, saved (an empty result means the save worked) and
    // shown.
    copytree(orig + "/HOLIDAY", path("HOLIDAY"));
    insertentry(model(), 1, {false, "HOLIDAY", "", path("HOLIDAY")});
    ASSERT_TRUE(savelib(model(), model().homedir + libidxname, 0).empty());
    main->catrefresh();
  }
};

TEST_F(CopiedAlbumTest, LeftAsItIsTheAlbumIsReadOnly) {
  // No keeps the copied album read-only.
  seam.answer(Answer::No);
  openAlbum("HOLIDAY");
  EXPECT_TRUE(shownWith("The picture index " + path("HOLIDAY/PHOTOIDX.IDX") + " names files outside"));
  refused(delpix, "Delete picture");
  openAlbum("HOLIDAY");  // asked once per session
  refused(ephotocmt, "Edit comments");
  EXPECT_EQ(snapshot(orig), before);
}

TEST_F(CopiedAlbumTest, MadeItsOwnItsRecordsNameItsOwnFiles) {
  const std::string index = readFile(path("HOLIDAY/PHOTOIDX.IDX"));
  // Yes keeps the old picture index as PHOTOIDX.IDX.bak and rewrites the records to name the
  // album's own files.
  seam.answer(Answer::Yes);
  openAlbum("HOLIDAY");
  EXPECT_EQ(readFile(path("HOLIDAY/PHOTOIDX.IDX.bak")), index);
  EXPECT_EQ(model().piclist[1].thumbfile, path("HOLIDAY/P1.BMP"));
  seam.answer(Answer::Ok);
  delpix(*main);
  EXPECT_FALSE(fs::exists(path("HOLIDAY/P1.JPG")));
  EXPECT_EQ(snapshot(orig), before);
}

class ForeignAlbumTest : public MovedLibraryTest {
 protected:
  void SetUp() override {
    MovedLibraryTest::SetUp();
    start();
    // A user file outside the library, and an empty album FOREIGN listed at row 1.
    user = (libraryDir().parent_path() / "home").string();
    writeFile(user + "/important.doc", "the user's own");
    album = path("FOREIGN");
    fs::create_directory(album);
    insertentry(model(), 1, {false, "FOREIGN", "", album});
    ASSERT_TRUE(savelib(model(), model().homedir + libidxname, 0).empty());
    main->catrefresh();
  }
  std::string user, album;
};

TEST_F(ForeignAlbumTest, PicturesOutsideTheAlbumAreNeverDeleted) {
  writeFile(album + "/OWN.JPG", "own");
  // DOC's image is the user's file, and OWN's thumbnail is that same file.
  ASSERT_TRUE(appendpicture(model().homedir + libidxname, album, {"DOC", "", user + "/important.doc", album + "/DOC.BMP"}).done);
  ASSERT_TRUE(appendpicture(model().homedir + libidxname, album, {"OWN", "", album + "/OWN.JPG", user + "/important.doc"}).done);
  main->openEntry(1);
  ASSERT_EQ(model().piccount, 2);
  EXPECT_TRUE(seam.shown.empty());  // no copy: nothing to offer
  main->pics()->setCurrentRow(0);
  seam.answer(Answer::Ok);
  // Deleting DOC removes its record but not the user's file, and the message says the file lies
  // outside the album.
  delpix(*main);
  EXPECT_EQ(readFile(user + "/important.doc"), "the user's own");
  ASSERT_EQ(model().piccount, 1);
  EXPECT_EQ(model().piclist[1].name, "OWN");
  EXPECT_TRUE(seam.messages().back().contains(
      QString::fromStdString("The file " + user + "/important.doc lies outside the album's directory " + album)));

  seam.answer(Answer::Ok);
  // Deleting the album removes its directory but again leaves the user's file, which was OWN's
  // thumbnail, and names it in the message.
  delcat(*main);
  EXPECT_EQ(readFile(user + "/important.doc"), "the user's own");
  EXPECT_FALSE(fs::exists(album));
  EXPECT_TRUE(seam.messages().back().contains(QString::fromStdString(user + "/important.doc")));
}

TEST_F(ForeignAlbumTest, APictureIndexThatIsALinkToOutsideIsNeitherReadNorWritten) {
  const std::string record = "\"DOC\",\"\",\"" + album + "/X.JPG\",\"" + album + "/X.BMP\"\r\n";
  // The user's file holds a valid picture record, so if the link were followed the album would
  // show one picture.
  writeFile(user + "/important.doc", record);
  fs::create_symlink(user + "/important.doc", album + "/PHOTOIDX.IDX");
  main->openEntry(1);
  EXPECT_EQ(model().piccount, 0);
  EXPECT_TRUE(seam.messages().back().contains(QString::fromStdString("The file " + album + "/PHOTOIDX.IDX is a link to")));

  // A picture copied into the album does not reach the file either.
  const std::string holiday = path("HOLIDAY");
  fs::create_directory(holiday);
  writeFile(holiday + "/P1.JPG", "picture");
  writeFile(holiday + "/P1.BMP", "thumbnail");
  // HOLIDAY goes in at row 1, pushing FOREIGN to row 2, which is the row picked in the copy dialog
  // below.
  insertentry(model(), 1, {false, "HOLIDAY", "", holiday});
  main->catrefresh();
  // Opens HOLIDAY with one picture by setting the model directly rather than through openEntry.
  model().albumdir = holiday;
  model().curalbum = 1;
  model().piclist[1] = {"P1", "", holiday + "/P1.JPG", holiday + "/P1.BMP"};
  model().piccount = 1;
  main->picrefresh();
  main->pics()->setCurrentRow(0);
  seam.onModal([](QDialog& dialog) {
    auto& form = static_cast<Listform&>(dialog);
    emit form.listlist()->itemClicked(form.listlist()->item(2));
  });
  cpixtoalbum(*main);
  // The copy neither wrote through the link into the user's file, nor replaced the link, nor
  // copied P1.JPG.
  EXPECT_EQ(readFile(user + "/important.doc"), record);
  EXPECT_TRUE(fs::is_symlink(album + "/PHOTOIDX.IDX"));
  EXPECT_FALSE(fs::exists(album + "/P1.JPG"));
}

TEST_F(ForeignAlbumTest, AnAlbumDirectoryThatLeadsOutOfItsLibraryKeepsTheLibraryReadOnly) {
  const std::string linked = path("LINKED");
  ASSERT_TRUE(createlibrary(linked, "LINKED", "").empty());
  fs::remove(linked + "/TEMP");
  // LINKED's TEMP becomes a directory link into the user's directory, so its picture record points
  // there.
  fs::create_directory_symlink(user, linked + "/TEMP");
  ASSERT_TRUE(appendpicture(linked + "/LIBIDX.IDX", linked + "/TEMP",
                            {"DOC", "", linked + "/TEMP/important.doc", linked + "/TEMP/DOC.BMP"}).done);
  const auto userfiles = snapshot(user);
  attachlibrary(*main, linked + "/LIBIDX.IDX");
  EXPECT_TRUE(shownWith("lead out of " + linked + " through links"));
  // The last row belongs to the attached library; delete picture must be refused there and the
  // user's files left as they were.
  main->openEntry(model().liblast);
  main->pics()->setCurrentRow(0);
  refused(delpix, "Delete picture");
  EXPECT_EQ(snapshot(user), userfiles);
}

}  // namespace
}  // namespace fotivo::test
