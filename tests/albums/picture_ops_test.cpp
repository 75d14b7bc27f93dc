// The picture menu's operations on real album directories: details, comment, delete, copy.
#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <filesystem>

#include "albums/listform.h"
#include "albums/picture_ops.h"
#include "albums/thumb_window.h"
#include "app/fit_text.h"
#include "app/outline.h"
#include "tests/albums/albums_fixture.h"
#include "tests/support/control_places.h"
#include "tests/support/library_entries.h"
#include "tests/support/readable.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

class PictureOpsTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    start();
  }

  // A new album right after the main library's header; returns its directory.
  std::string addAlbum(const std::string& name) {
    const std::string dir = model().homedir + "/" + name;
    fs::create_directory(dir);
    insertentry(model(), 1, {false, name, name + " pictures", dir});
    EXPECT_TRUE(savelib(model(), model().homedir + libidxname, 0).empty());
    main->catrefresh();
    return dir;
  }
  int row(const std::string& name) {
    for (int p = 0; p <= model().liblast; ++p)
      if (model().liblist[p].name == name) return p;
    return -1;
  }
  void open(const std::string& name) { main->openEntry(row(name)); }

  // Pictures P1..Pn in the open album, with their thumbnails; native ones as .TQN with a
  // JPEG companion. The first row ends up selected.
  void addPictures(int n, bool native = false) {
    // piclist starts at slot 1, so the prefix ++piccount fills slot 1 for P1. Each thumbnail is a
    // real 8 by 6 BMP, so it can be loaded.
    for (int k = 1; k <= n; ++k) {
      const std::string base = model().albumdir + "/P" + std::to_string(k);
      const std::string image = base + (native ? ".TQN" : ".JPG");
      writeFile(image, "picture " + std::to_string(k));
      if (native) writeFile(base + ".JPG", "companion " + std::to_string(k));
      QImage thumbnail(8, 6, QImage::Format_RGB32);
      thumbnail.fill(Qt::darkGreen);
      thumbnail.save(QString::fromStdString(base + ".BMP"), "BMP");
      model().piclist[++model().piccount] = {"P" + std::to_string(k), "comment " + std::to_string(k), image,
                                             base + ".BMP"};
    }
    // savepic writes the open album's PHOTOIDX.IDX before the list is rebuilt.
    ASSERT_TRUE(savepic(model()).empty());
    main->picrefresh();
    main->pics()->setCurrentRow(0);
  }
  // The records of dir's PHOTOIDX.IDX.
  std::vector<picentry> records(const std::string& dir) {
    // Loads into a separate Model so the main window's model is left alone, and returns slots 1 to
    // piccount.
    Model album;
    album.albumdir = dir;
    EXPECT_TRUE(picload(album).empty());
    return {album.piclist.begin() + 1, album.piclist.begin() + 1 + album.piccount};
  }
  std::vector<std::string> names(const std::vector<picentry>& pictures) {
    std::vector<std::string> result;
    for (const picentry& p : pictures) result.push_back(p.name);
    return result;
  }
  // "Copy picture to another album" of the selected picture onto the row of target.
  void copyTo(const std::string& target) {
    // The dialog's row index is taken from row(target), relying on the copy dialog listing the
    // entries in model order, as the test of its rows checks.
    const int p = row(target);
    seam.onModal([p](QDialog& dialog) {
      auto& form = static_cast<Listform&>(dialog);
      emit form.listlist()->itemClicked(form.listlist()->item(p));
    });
    cpixtoalbum(*main);
  }
};

TEST_F(PictureOpsTest, DeletingPictureThreeOfFive) {
  const std::string dir = addAlbum("HOLIDAY");
  open("HOLIDAY");
  addPictures(5);
  // List rows count from 0 and piclist from 1, so row 2 is P3.
  main->pics()->setCurrentRow(2);
  seam.answer(ModalSeam::Answer::Ok);
  delpix(*main);
  EXPECT_EQ(seam.shown[0].text, "Do you want to delete P3?");
  EXPECT_EQ(seam.shown[0].title, "Delete picture ?");
  EXPECT_EQ(seam.shown[0].buttons, ModalSeam::Buttons::OkCancel);
  EXPECT_FALSE(fs::exists(dir + "/P3.JPG"));
  EXPECT_FALSE(fs::exists(dir + "/P3.BMP"));
  EXPECT_TRUE(fs::exists(dir + "/P4.JPG"));
  EXPECT_EQ(names(records(dir)), (std::vector<std::string>{"P1", "P2", "P4", "P5"}));
  // P4 moved down from slot 4 to slot 3, and the selection returns to row 0.
  EXPECT_EQ(model().piclist[3].imagefile, dir + "/P4.JPG");
  EXPECT_EQ(main->pics()->count(), 4);
  EXPECT_EQ(main->pics()->currentRow(), 0);
}

TEST_F(PictureOpsTest, DeletingTheOnlyNativePictureRemovesItsThreeFilesAndTheIndex) {
  const std::string dir = addAlbum("HOLIDAY");
  open("HOLIDAY");
  addPictures(1, true);
  seam.answer(ModalSeam::Answer::Ok);
  delpix(*main);
  // A native picture takes its .TQN, its JPEG companion and its thumbnail with it. With no record
  // left, the index file goes too.
  for (const char* file : {"/P1.TQN", "/P1.JPG", "/P1.BMP", "/PHOTOIDX.IDX"}) EXPECT_FALSE(fs::exists(dir + file)) << file;
  EXPECT_EQ(model().piccount, 0);
  EXPECT_EQ(main->pics()->currentRow(), -1);
}

TEST_F(PictureOpsTest, DeletingAPictureWhoseFilesAreGoneStillRemovesItsRecord) {
  const std::string dir = addAlbum("HOLIDAY");
  open("HOLIDAY");
  addPictures(2);
  fs::remove(dir + "/P1.JPG");
  fs::remove(dir + "/P1.BMP");
  seam.answer(ModalSeam::Answer::Ok);
  delpix(*main);
  // Files already missing bring no message beyond the question.
  EXPECT_EQ(seam.messages().size(), 1u);  // only the question
  EXPECT_EQ(names(records(dir)), (std::vector<std::string>{"P2"}));
}

TEST_F(PictureOpsTest, CancelledDeleteKeepsEverythingAndTurnsTheStripToPageOne) {
  const std::string dir = addAlbum("HOLIDAY");
  open("HOLIDAY");
  addPictures(8);
  main->item("viewthumb")->trigger();
  // In the thumbnail view, selecting P8 makes the strip start at picture 8.
  main->pics()->setCurrentRow(7);
  ASSERT_EQ(main->state().thumbfirst, 8);
  seam.answer(ModalSeam::Answer::Cancel);
  delpix(*main);
  EXPECT_EQ(records(dir).size(), 8u);
  EXPECT_TRUE(fs::exists(dir + "/P8.JPG"));
  EXPECT_EQ(main->pics()->currentRow(), 0);
  // Cancel still puts the selection on row 0 and the strip on page one, with P1 in cell (1, 1).
  EXPECT_EQ(main->state().thumbfirst, 1);
  EXPECT_EQ(main->Grid1()->item(1, 1)->text(), "P1");
  EXPECT_EQ(main->Grid1()->currentColumn(), 1);
}

TEST_F(PictureOpsTest, EditCommentsChangesOnlyTheComment) {
  const std::string dir = addAlbum("HOLIDAY");
  open("HOLIDAY");
  addPictures(2);
  main->pics()->setCurrentRow(1);
  seam.onModal([](QDialog& dialog) {
    auto& form = static_cast<Addcatfm&>(dialog);
    EXPECT_EQ(form.addname()->text(), "P2");
    EXPECT_EQ(form.addcomt()->toPlainText(), "comment 2");
    EXPECT_FALSE(form.picture().isNull());  // the picture's thumbnail
    // The name is changed too, but only the comment is saved.
    form.addname()->setText("RENAMED");
    form.addcomt()->setPlainText("new words");
    form.addcatbt()->click();
  });
  ephotocmt(*main);
  EXPECT_EQ(seam.shown[0].title, "Edit picture comment");
  const auto after = records(dir);
  EXPECT_EQ(after[1].name, "P2");
  EXPECT_EQ(after[1].comment, "new words");
  // A row's text is the name, two blanks, then the comment inside << and >>.
  EXPECT_EQ(main->pics()->item(1)->text(), "P2  << new words  >>");
  EXPECT_EQ(main->pics()->currentRow(), -1) << "no row is selected after the edit";
  EXPECT_TRUE(main->pics()->selectedItems().isEmpty());

  // With the index gone, neither the run with no selection nor the cancelled run writes
  // PHOTOIDX.IDX again.
  fs::remove(dir + "/PHOTOIDX.IDX");
  cancelDialog();
  ephotocmt(*main);  // nothing selected after the rebuild: asks for a selection
  main->pics()->setCurrentRow(0);
  cancelDialog();
  ephotocmt(*main);
  EXPECT_FALSE(fs::exists(dir + "/PHOTOIDX.IDX"));
}

TEST_F(PictureOpsTest, PictureInfoShowsTheFileAndSaysWhenItIsMissing) {
  const std::string dir = addAlbum("HOLIDAY");
  open("HOLIDAY");
  addPictures(2, true);
  displaypix(*main);
  Thumb& window = thumb(*main);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Detail for ..P1");
  EXPECT_EQ(window.comment()->text(), "comment 1");
  EXPECT_EQ(window.location()->text(), QString::fromStdString(dir + "/P1.TQN + JPG"));
  // The .TQN holds "picture 1", 9 bytes; the companion's "companion 1" would give 11.
  EXPECT_EQ(window.size()->text(), "< Size > 9");  // the native file, not its companion
  EXPECT_TRUE(window.date()->text().contains(QRegularExpression("^< Date/Time > \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d [AP]M$")));
  EXPECT_EQ(window.thumbpath()->text(), QString::fromStdString(dir + "/P1.BMP"));
  EXPECT_FALSE(window.Picture1()->pixmap().isNull());

  fs::remove(dir + "/P2.TQN");
  main->pics()->setCurrentRow(1);
  displaypix(*main);
  // The same details window is refilled for the second picture.
  EXPECT_EQ(&thumb(*main), &window);  // refilled, not a second window
  EXPECT_EQ(window.size()->text(), "< Size > the file is missing");
  EXPECT_EQ(window.date()->text(), "< Date/Time > the file is missing");
}

// Every line shows in full in its fixed place: the picture list's rows, and in the details the
// date with its seconds and AM/PM, the titles, and the paths elided in the middle with the whole
// path as their tool tip and text.
TEST_F(PictureOpsTest, PictureInfoShowsEveryLineWhole) {
  // The long album name makes the location longer than 45 characters, so it has to be elided.
  addAlbum("HOLIDAY2024X");
  open("HOLIDAY2024X");
  addPictures(1, true);
  model().piclist[1].comment = "A long comment of sixty characters, the most a picture has.";
  main->picrefresh();
  main->pics()->setCurrentRow(0);
  main->show();
  expectRowsWhole(main->pics());
  displaypix(*main);
  Thumb& window = thumb(*main);
  const QList<QLabel*> lines = window.findChildren<QLabel*>();
  // Nine labels: Picture1 and eight text lines. Only the location and the thumbnail path may be
  // elided.
  ASSERT_EQ(lines.size(), 9);
  for (const QLabel* line : lines) {
    if (line == window.Picture1()) continue;
    SCOPED_TRACE(line->text().toStdString());
    expectWhole(line, line == window.location() || line == window.thumbpath());
  }
  EXPECT_GT(window.location()->text().size(), 45) << "the path is long enough to need eliding";
  EXPECT_TRUE(window.location()->text().endsWith("/P1.TQN + JPG"));
  const auto* location = qobject_cast<const FitLabel*>(window.location());
  ASSERT_NE(location, nullptr);
  // Eliding in the middle keeps both the leading "/" and the file name at the end.
  EXPECT_TRUE(location->shownText().endsWith("P1.TQN + JPG")) << location->shownText().toStdString();
  EXPECT_TRUE(location->shownText().startsWith("/")) << location->shownText().toStdString();
}

TEST_F(PictureOpsTest, CopyingTwiceGivesTwoRecordsForTheSameFiles) {
  const std::string from = addAlbum("HOLIDAY");
  const std::string to = addAlbum("WORK");
  open("HOLIDAY");
  addPictures(2, true);
  main->pics()->setCurrentRow(1);
  copyTo("WORK");
  ASSERT_EQ(seam.shown[0].title, "Copy picture");
  copyTo("WORK");
  // Copying the same picture again brings no message and adds a second record.
  EXPECT_TRUE(seam.messages().empty());
  for (const char* file : {"/P2.TQN", "/P2.JPG", "/P2.BMP"})
    EXPECT_EQ(readFile(to + file), readFile(from + file)) << file;
  const auto copied = records(to);
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[1].name, "P2");
  EXPECT_EQ(copied[1].comment, "comment 2");
  // The records name WORK's files, not HOLIDAY's.
  EXPECT_EQ(copied[1].imagefile, to + "/P2.TQN");
  EXPECT_EQ(copied[1].thumbfile, to + "/P2.BMP");
  EXPECT_EQ(model().piccount, 2);  // the open album is untouched
}

TEST_F(PictureOpsTest, CopyListsEveryEntryAndRefusesTargetsThatShowNoCopy) {
  addAlbum("AB");
  const std::string abc = addAlbum("ABC");
  open("ABC");
  addPictures(1);
  QStringList rows;
  seam.onModal([&rows](QDialog& dialog) {
    auto& form = static_cast<Listform&>(dialog);
    // Command1 is hidden when the list dialog is opened for a copy.
    EXPECT_FALSE(form.Command1()->isVisibleTo(&form));
    for (int i = 0; i < form.listlist()->count(); ++i) rows << form.listlist()->item(i)->text();
    form.listcancel()->click();
  });
  cpixtoalbum(*main);
  // Library headers are shown as << Library .. name >>; albums are indented three blanks and shown
  // as name .. comment.
  EXPECT_EQ(rows, QStringList({"<< Library .. Main >>", "   ABC .. ABC pictures", "   AB .. AB pictures",
                               "   TEMP ..  Work in process"}));

  const struct {
    std::string target;
    QString message;
  } refused[] = {
      {"ABC", "You can not copy a picture to the same Album. "},
      {"Main", "A picture can only be copied into an album. Please choose an album, not a library."},
  };
  for (const auto& c : refused) {
    seam.shown.clear();
    copyTo(c.target);
    EXPECT_EQ(seam.messages(), std::vector<QString>{c.message}) << c.target;
  }
  // ABC's path begins with AB's directory name, yet AB is still accepted as a different album.
  copyTo("AB");  // a directory that begins the picture's path is still another album
  EXPECT_EQ(records(model().homedir + "/AB").size(), 1u);
}

TEST_F(PictureOpsTest, CopyNeverReplacesAnotherPictureNorOverfillsAnAlbum) {
  const std::string work = addAlbum("WORK");
  const std::string full = addAlbum("FULL");
  addAlbum("HOLIDAY");
  open("HOLIDAY");
  addPictures(1);
  // A different P1.JPG already in WORK must be kept; the copy is refused with one message and
  // writes no index.
  writeFile(work + "/P1.JPG", "another picture");
  copyTo("WORK");
  EXPECT_EQ(readFile(work + "/P1.JPG"), "another picture");
  EXPECT_FALSE(fs::exists(work + "/PHOTOIDX.IDX"));
  ASSERT_EQ(seam.messages().size(), 1u);

  Model album;
  album.albumdir = full;
  // Fills FULL to piccapacity records, so the copy must be refused without copying either file.
  album.piccount = piccapacity;
  for (int p = 1; p <= piccapacity; ++p) album.piclist[p] = {"X", "", full + "/X.JPG", full + "/X.BMP"};
  ASSERT_TRUE(savepic(album).empty());
  copyTo("FULL");
  EXPECT_EQ(seam.messages().size(), 2u);
  EXPECT_FALSE(fs::exists(full + "/P1.JPG"));
  EXPECT_FALSE(fs::exists(full + "/P1.BMP"));
}

TEST_F(PictureOpsTest, TheDetailsWindowsLinesLieWhereItWasDrawn) {
  const Thumb& window = thumb(*main);
  EXPECT_EQ(QSize(window.width(), window.height()), QSize(222, 309));
  // The expected rectangles as x, y, width, height, listed in the order that controlPlaces returns
  // them.
  const std::vector<ShownPlace> drawn = {
      {"fotivo::FitLabel", {56, 7, 106, 99}},   {"fotivo::FitLabel", {49, 112, 85, 15}},
      {"fotivo::FitLabel", {7, 133, 204, 57}},  {"fotivo::FitLabel", {14, 196, 148, 15}},
      {"fotivo::FitLabel", {21, 210, 197, 15}}, {"fotivo::FitLabel", {14, 231, 141, 15}},
      {"fotivo::FitLabel", {14, 252, 197, 15}}, {"fotivo::FitLabel", {14, 273, 113, 15}},
      {"fotivo::FitLabel", {21, 287, 197, 15}}};
  EXPECT_EQ(controlPlaces(window), drawn);
}

}  // namespace
}  // namespace fotivo::test
