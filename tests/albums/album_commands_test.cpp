// Adding, editing and deleting albums: the list, the directories and LIBIDX.IDX.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "albums/album_commands.h"
#include "app/outline.h"
#include "tests/albums/albums_fixture.h"
#include "tests/support/file_size_limit.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

// Builds one LIBIDX.IDX record as the tests expect it on disk: the flag #TRUE# for a library
// header or #FALSE# for an album, then name, comment and directory, each in double quotes, joined
// by commas and ended with CR LF. For example, record(false, "TEMP", " Work in process",
// "/L/TEMP") gives #FALSE#,"TEMP"," Work in process","/L/TEMP" followed by \r\n. Quotes inside a
// field are not escaped.
std::string record(bool islib, const std::string& name, const std::string& comment, const std::string& dir) {
  return std::string(islib ? "#TRUE#" : "#FALSE#") + ",\"" + name + "\",\"" + comment + "\",\"" + dir + "\"\r\n";
}

// A new library holds Main at row 0 and TEMP at row 1. The expected index shows the new album
// placed between them, its typed name "holiday" stored as HOLIDAY, and its directory made under
// the library's directory.
TEST_F(AlbumsTest, AddingHolidayToANewLibraryPutsItRightAfterMain) {
  start();
  confirmDialog("holiday", "Summer 97");
  Addcat(*main);
  const std::string dir = libraryDir().string();
  EXPECT_EQ(readFile(libraryDir() / "LIBIDX.IDX"),
            record(true, "Main", " Main library", dir) + record(false, "HOLIDAY", "Summer 97", dir + "/HOLIDAY") +
                record(false, "TEMP", " Work in process", dir + "/TEMP"));
  EXPECT_TRUE(fs::is_directory(libraryDir() / "HOLIDAY"));
  EXPECT_EQ(addcatfm(*main).addname()->text(), "HOLIDAY") << "the field holds the upper-case name";
  // Three rows: Main, HOLIDAY and TEMP.
  EXPECT_EQ(main->catagory()->listCount(), 3);
  EXPECT_EQ(main->Frame2()->title(), "");
  // The dialog's title names the library that the album goes into.
  EXPECT_EQ(seam.shown.front().title, "Add Album to the Main Library");
}

TEST_F(AlbumsTest, NamesAreUniqueWithinTheirLibraryOnly) {
  // A second library OTHER with its own TEMP, written by hand so that it can be loaded later in
  // the test.
  fs::create_directories(libraryDir() / "OTHER" / "TEMP");
  const std::string other = (libraryDir() / "OTHER").string();
  writeFile(libraryDir() / "OTHER" / "LIBIDX.IDX",
            record(true, "OTHER", "", other) + record(false, "TEMP", " Work in process", other + "/TEMP"));
  start();
  confirmDialog("HOLIDAY");
  Addcat(*main);
  const std::string before = readFile(libraryDir() / "LIBIDX.IDX");

  // "HOLIDAY " with a trailing blank and "temp" in lower case must both count as names already
  // used in Main.
  for (const char* name : {"HOLIDAY ", "temp"}) {
    confirmDialog(name);
    Addcat(*main);
    EXPECT_EQ(seam.messages().back(), "Each Album must have a unque name !") << name;
  }
  // Refused names leave the index byte for byte as it was, and liblast still covers only Main,
  // HOLIDAY and TEMP.
  EXPECT_EQ(readFile(libraryDir() / "LIBIDX.IDX"), before);
  EXPECT_EQ(model().liblast, 2);

  // loadlib appends OTHER's records after Main's: OTHER's header goes to row 3 and its TEMP to row
  // 4.
  ASSERT_TRUE(main->loadlib(other + "/LIBIDX.IDX"));
  main->catrefresh();
  main->catagory()->setExpanded(3, true);  // opens the library OTHER
  confirmDialog("HOLIDAY ");
  Addcat(*main);
  // In OTHER the same name is accepted. It goes right after OTHER's header at row 4 and pushes
  // OTHER's TEMP to row 5. Both the name and the directory keep the trailing blank as typed.
  EXPECT_EQ(model().liblist[4].name, "HOLIDAY ");
  EXPECT_EQ(model().liblist[4].dir, other + "/HOLIDAY ");
  EXPECT_NE(readFile(libraryDir() / "OTHER" / "LIBIDX.IDX").find("\"HOLIDAY \""), std::string::npos);
}

TEST_F(AlbumsTest, NamesThatCannotBeDirectoriesAreRefusedInTheDialog) {
  start();
  // Refused like a double quote: the dialog stays open with the name as typed.
  for (const QString name : {"A/B", "..", "/", "\"Q\""}) {
    seam.shown.clear();
    // The handler runs while Addcat's dialog is modal. It types the name, presses add, checks that
    // exactly one "Definition error" message appeared while the form stayed open, then cancels so
    // that Addcat returns.
    seam.onModal([this, name](QDialog& dialog) {
      auto& form = static_cast<Addcatfm&>(dialog);
      form.addname()->setText(name);
      form.addcatbt()->click();
      EXPECT_TRUE(form.isVisible());
      EXPECT_EQ(form.addname()->text(), name);
      EXPECT_EQ(seam.messages().size(), 1u);
      EXPECT_EQ(seam.shown.back().title, "Definition error");
      form.addcancel()->click();
    });
    Addcat(*main);
    // liblast 1 means only Main and TEMP are listed, so nothing was added.
    EXPECT_EQ(model().liblast, 1) << name.toStdString();
  }
  // A name of blanks passes the dialog and is refused after it.
  seam.shown.clear();
  confirmDialog(" ");
  Addcat(*main);
  EXPECT_EQ(seam.messages(), std::vector<QString>{"The name is empty. No album was added."});
  EXPECT_EQ(model().liblast, 1);
  // The refused "A/B" left no directory A behind.
  EXPECT_FALSE(fs::exists(libraryDir() / "A"));
}

TEST_F(AlbumsTest, AFullListRefusesANewAlbumBeforeTheDialog) {
  start();
  // Rows 0 and 1 keep Main and TEMP. The loop fills rows 2 to libcapacity - 1 with placeholders,
  // so with liblast at libcapacity - 1 every slot is used.
  for (int p = 2; p < libcapacity; ++p) model().liblist[p] = {false, "X" + std::to_string(p), "", "/nowhere"};
  model().liblast = libcapacity - 1;
  Addcat(*main);
  // Only the refusal message is shown; the name dialog never opens.
  ASSERT_EQ(seam.shown.size(), 1u);
  EXPECT_EQ(seam.shown[0].kind, ScriptedSeam::Kind::Message);
}

TEST_F(AlbumsTest, AfterAnImportTheCommandsUseTheTempAlbumsLibrary) {
  fs::create_directories(libraryDir() / "OTHER" / "TEMP");
  const std::string other = (libraryDir() / "OTHER").string();
  writeFile(libraryDir() / "OTHER" / "LIBIDX.IDX",
            record(true, "OTHER", "", other) + record(false, "TEMP", " Work in process", other + "/TEMP"));
  start();
  ASSERT_TRUE(main->loadlib(other + "/LIBIDX.IDX"));
  main->catrefresh();
  // Rows are now Main 0, TEMP 1, OTHER 2 and OTHER's TEMP 3. Setting actlib to 1 makes the active
  // library Main, so NEW goes into Main at row 1.
  model().actlib = 1;  // an import opened Main's TEMP
  confirmDialog("NEW");
  Addcat(*main);
  EXPECT_EQ(model().liblist[1].name, "NEW");
  EXPECT_EQ(model().liblist[2].name, "TEMP");
  // Inserting above TEMP moves it from row 1 to row 2, and actlib is moved with it.
  EXPECT_EQ(model().actlib, 2) << "still names the TEMP album";

  // Deleting an album above TEMP must not leave the active library pointing at OTHER.
  main->catagory()->setExpanded(1, true);
  seam.answer(ModalSeam::Answer::Ok);
  delcat(*main);
  // Deleting NEW moves TEMP back to row 1. actlib must follow it there; otherwise it would point
  // at row 2, which is now OTHER's header.
  EXPECT_EQ(model().actlib, 1);
  confirmDialog("LAST");
  Addcat(*main);
  EXPECT_EQ(model().liblist[1].name, "LAST");
  EXPECT_EQ(model().liblist[1].dir, path("LAST"));
  // LAST was made in Main's directory, and OTHER's index is still exactly as written above.
  EXPECT_EQ(readFile(fs::path(other) / "LIBIDX.IDX"),
            record(true, "OTHER", "", other) + record(false, "TEMP", " Work in process", other + "/TEMP"));
}

// The main library with the album HOLIDAY added through the dialog and opened.
class HolidayTest : public AlbumsTest {
 protected:
  // Leaves HOLIDAY with the comment "old" at row 1 and opened by expanding its row, which edit and
  // delete need before they act.
  void SetUp() override {
    AlbumsTest::SetUp();
    start();
    confirmDialog("HOLIDAY", "old");
    Addcat(*main);
    main->catagory()->setExpanded(1, true);
  }
};

TEST_F(HolidayTest, EditThenCancelWritesNothing) {
  // Comparing the write time as well as the content shows that the cancelled edit did not rewrite
  // the file, even with identical bytes.
  const auto stamp = fs::last_write_time(libraryDir() / "LIBIDX.IDX");
  const std::string before = readFile(libraryDir() / "LIBIDX.IDX");
  cancelDialog();
  EditCat(*main);
  EXPECT_EQ(readFile(libraryDir() / "LIBIDX.IDX"), before);
  EXPECT_EQ(fs::last_write_time(libraryDir() / "LIBIDX.IDX"), stamp);

  // In edit mode the typed name "ignored" is dropped. Only the comment changes, in the model, in
  // Label1 and in the index.
  confirmDialog("ignored", "new comment");
  EditCat(*main);
  EXPECT_EQ(model().liblist[1].name, "HOLIDAY") << "mode 2 keeps the name";
  EXPECT_EQ(model().liblist[1].comment, "new comment");
  EXPECT_EQ(main->Label1()->text(), "new comment");
  EXPECT_NE(readFile(libraryDir() / "LIBIDX.IDX").find("\"new comment\""), std::string::npos);
}

TEST_F(AlbumsTest, EditAndDeleteWithNoAlbumOpenChangeNothing) {
  start();
  EditCat(*main);
  delcat(*main);
  // With no album open, each command shows the same message and changes nothing.
  EXPECT_EQ(seam.messages(), (std::vector<QString>{"Please open an album first.", "Please open an album first."}));
  EXPECT_EQ(model().liblast, 1);
}

TEST_F(HolidayTest, DeletingTheAlbumAboveTempKeepsTempAndItsDirectory) {
  // The album holds a picture and its thumbnail, both listed in its PHOTOIDX.IDX, so every file in
  // the directory is one the album lists.
  writeFile(libraryDir() / "HOLIDAY" / "A.JPG", "jpeg");
  writeFile(libraryDir() / "HOLIDAY" / "A.THB", "bmp");
  writeFile(libraryDir() / "HOLIDAY" / "PHOTOIDX.IDX",
            "\"A\",\"\",\"" + path("HOLIDAY/A.JPG") + "\",\"" + path("HOLIDAY/A.THB") + "\"\r\n");
  seam.answer(ModalSeam::Answer::Ok);
  delcat(*main);
  EXPECT_EQ(seam.messages().back(), "Do you really want to delete HOLIDAY?");
  EXPECT_FALSE(fs::exists(libraryDir() / "HOLIDAY"));
  EXPECT_TRUE(fs::is_directory(libraryDir() / "TEMP"));
  EXPECT_EQ(model().liblast, 1);
  // Only Main and TEMP remain, with TEMP's record unchanged.
  EXPECT_EQ(readFile(libraryDir() / "LIBIDX.IDX"),
            record(true, "Main", " Main library", libraryDir().string()) +
                record(false, "TEMP", " Work in process", path("TEMP")));
}

TEST_F(HolidayTest, DeletingKeepsFilesTheAlbumDoesNotList) {
  // MINE.TXT is not listed in PHOTOIDX.IDX. It survives the delete, the final message names it,
  // and the album still leaves the list.
  writeFile(libraryDir() / "HOLIDAY" / "MINE.TXT", "the user's");
  seam.answer(ModalSeam::Answer::Ok);
  delcat(*main);
  EXPECT_EQ(readFile(libraryDir() / "HOLIDAY" / "MINE.TXT"), "the user's");
  EXPECT_NE(seam.messages().back().indexOf("MINE.TXT"), -1);
  EXPECT_EQ(model().liblast, 1);
}

TEST_F(AlbumsTest, TempAndCancelAreNotDeleted) {
  start();
  main->catagory()->setExpanded(1, true);
  delcat(*main);
  // TEMP is refused with its own message. Then a real album is kept when the question is answered
  // Cancel.
  EXPECT_EQ(seam.messages().back(), "The 'TEMP' Album is required for importing and can not be deleted.");
  confirmDialog("HOLIDAY");
  Addcat(*main);
  main->catagory()->setExpanded(1, true);
  seam.answer(ModalSeam::Answer::Cancel);
  delcat(*main);
  EXPECT_TRUE(fs::is_directory(libraryDir() / "HOLIDAY"));
  EXPECT_EQ(model().liblast, 2);
}

TEST_F(HolidayTest, DeletingWhenTheIndexCannotBeWrittenKeepsTheAlbumListed) {
  const std::string before = readFile(libraryDir() / "LIBIDX.IDX");
  {
    // While full is in scope every file write fails, so delcat cannot save the index. The limit
    // ends before the checks below run.
    const FileSizeLimit full(1);  // the medium takes no more data: every write of a file fails
    seam.answer(ModalSeam::Answer::Ok);
    delcat(*main);
  }
  EXPECT_NE(seam.messages().back().indexOf("LIBIDX.IDX could not be written"), -1);
  // On the failed write the album stays in the model, in the tree (three rows) and in the file.
  EXPECT_EQ(model().liblast, 2);
  EXPECT_EQ(main->catagory()->listCount(), 3);
  EXPECT_EQ(readFile(libraryDir() / "LIBIDX.IDX"), before);

  // The next change that is written keeps the album, and its directory is still there.
  confirmDialog("SECOND");
  Addcat(*main);
  // The next save that succeeds still writes HOLIDAY, which shows the model really kept it.
  EXPECT_NE(readFile(libraryDir() / "LIBIDX.IDX").find("\"HOLIDAY\""), std::string::npos);
  EXPECT_TRUE(fs::is_directory(libraryDir() / "HOLIDAY"));
}

// After Add Album and after Delete Album the tree shows the library headers only: no row is
// expanded and none is marked open, whatever the user had opened before.
TEST_F(HolidayTest, AddingAndDeletingLeaveEveryRowFoldedAndClosed) {
  Outline& tree = *main->catagory();
  // Checks both layers: each Outline row must be unexpanded with picture type 0, and each
  // top-level item of the QTreeWidget must be collapsed.
  const auto expectFolded = [&tree](const char* after) {
    for (int row = 0; row < tree.listCount(); ++row) {
      EXPECT_FALSE(tree.expanded(row)) << after << ", row " << row;
      EXPECT_EQ(tree.pictureType(row), 0) << after << ", row " << row;
    }
    for (int header = 0; header < tree.view()->topLevelItemCount(); ++header)
      EXPECT_FALSE(tree.view()->topLevelItem(header)->isExpanded()) << after << ", header " << header;
  };
  tree.setExpanded(0, true);
  // Picture type 1 marks the row that was opened.
  ASSERT_EQ(tree.pictureType(0), 1);
  confirmDialog("SECOND");
  // Triggers the menu action rather than calling Addcat, so the action's own path is tested.
  main->item("Addcat")->trigger();
  ASSERT_EQ(tree.listCount(), 4);
  expectFolded("Add Album");
  EXPECT_EQ(main->Frame2()->title(), "");

  tree.setExpanded(0, true);
  tree.setExpanded(1, true);  // SECOND, listed first
  ASSERT_EQ(tree.pictureType(1), 1);
  seam.answer(ModalSeam::Answer::Ok);
  main->item("delcat")->trigger();
  ASSERT_EQ(tree.listCount(), 3);
  // After SECOND is deleted, HOLIDAY is back at row 1.
  EXPECT_EQ(tree.text(1), "HOLIDAY");
  expectFolded("Delete Album");
}

// Two windows on one library, as two programs would have it.
class TwoWindowsTest : public AlbumsTest {
 protected:
  void TearDown() override {
    // The second window is destroyed before the base TearDown runs.
    other.reset();
    AlbumsTest::TearDown();
  }
  void startBoth() {
    start();
    // A second Main on the same seam and the same library directory; startup makes it read the
    // same LIBIDX.IDX.
    other = std::make_unique<Main>(seam);
    installAlbums(*other);
    other->startup();
  }
  void add(Main& window, const char* name) {
    confirmDialog(name);
    window.item("Addcat")->trigger();
  }
  std::unique_ptr<Main> other;
};

TEST_F(TwoWindowsTest, AlbumsAddedInEachWindowAreAllKept) {
  startBoth();
  add(*main, "ONE");
  add(*other, "TWO");
  const Model& shown = other->state().model;
  // Only rows 0 to liblast are searched, and TEMP's row is used to open it in the second window.
  const auto temp = std::find_if(shown.liblist.begin(), shown.liblist.begin() + shown.liblast + 1,
                                 [](const libentry& entry) { return entry.name == "TEMP"; });
  other->catagory()->setExpanded(int(temp - shown.liblist.begin()), true);  // the other window opens TEMP
  // main adds THREE after other has written TWO. The index must keep all three albums, so each
  // window's write must not drop the other's.
  add(*main, "THREE");
  const std::string index = readFile(libraryDir() / "LIBIDX.IDX");
  for (const char* name : {"ONE", "TWO", "THREE"}) {
    EXPECT_NE(index.find(std::string("\"") + name + "\""), std::string::npos) << name;
    EXPECT_TRUE(fs::is_directory(libraryDir() / name)) << name;
  }
  // Five rows: Main, the three new albums and TEMP.
  EXPECT_EQ(main->catagory()->listCount(), 5);
  // The window that only shows the library follows it within about a second.
  EXPECT_TRUE(QTest::qWaitFor([&] { return other->catagory()->listCount() == 5; }, 2000));
  // After the reload, curalbum still names TEMP even though the rows above it changed.
  EXPECT_EQ(other->state().model.liblist[other->state().model.curalbum].name, "TEMP");
}

TEST_F(TwoWindowsTest, AnAlbumDeletedInTheOtherWindowIsNotChangedAndTheUserIsTold) {
  startBoth();
  add(*main, "GONE");
  // Waits until the second window has picked up GONE, so that its row 1 is GONE when it is opened.
  ASSERT_TRUE(QTest::qWaitFor([&] { return other->catagory()->listCount() == 3; }, 2000));
  other->catagory()->setExpanded(1, true);  // the other window opens GONE
  main->catagory()->setExpanded(1, true);
  seam.answer(ModalSeam::Answer::Ok);
  delcat(*main);
  ASSERT_FALSE(fs::exists(libraryDir() / "GONE"));

  const std::string before = readFile(libraryDir() / "LIBIDX.IDX");
  confirmDialog("GONE", "too late");
  other->item("EditCat")->trigger();
  // The edit in the second window is refused with this message; the index is not rewritten and the
  // tree drops back to Main and TEMP.
  EXPECT_NE(seam.messages().back().indexOf("another program has deleted it"), -1);
  EXPECT_EQ(readFile(libraryDir() / "LIBIDX.IDX"), before);
  EXPECT_EQ(other->catagory()->listCount(), 2);  // the tree shows the library as it now is
  EXPECT_EQ(other->Frame2()->title(), "");
}

}  // namespace
}  // namespace fotivo::test
