// "From Disk" into the TEMP album of a new installation, with real picture files.
#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QListWidget>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>

#include "albums/album_commands.h"
#include "media/import_disk.h"
#include "tests/media/temp_album_fixture.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

// Each helper works on real files: source pictures are written under the library's pics directory,
// outside the album, so an import has to copy them in, and the checks read the album directory and
// its index back from disk.
class ImportDiskTest : public TempAlbumTest {
 protected:
  // A JPEG outside the library.
  std::string picture(const std::string& name, int width = 320, int height = 240) {
    // Writes a solid blue JPEG of the given size; a failed save is reported by EXPECT_TRUE, but
    // the path is still returned.
    const std::string path = (libraryDir() / "pics" / name).string();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "JPG"));
    return path;
  }
  // Picks file in the file dialog and confirms the album dialog with name and comment.
  void pick(const std::string& file, const QString& name = "NAME", const QString& comment = "a comment") {
    // Both answers are queued on the seam before importpix runs: the file dialog takes the file,
    // then the album dialog is confirmed.
    seam.pickFile(QString::fromStdString(file));
    confirmDialog(name, comment);
  }
  std::vector<picentry> records() {
    // Loads the index into a fresh Model so the check sees what was written to disk, not the
    // window's state; picload reports success with an empty result.
    Model copy;
    copy.albumdir = album;
    EXPECT_TRUE(picload(copy).empty());
    // Records start at slot 1 of piclist, so with piccount 2 the range is begin()+1 to begin()+3,
    // two records.
    return {copy.piclist.begin() + 1, copy.piclist.begin() + 1 + copy.piccount};
  }
  // The album's files, without the index's lock file.
  std::size_t filesInAlbum() {
    // Pictures, thumbnails and the index all count, so one stored picture with its thumbnail
    // raises the count by two.
    return std::count_if(fs::directory_iterator(album), fs::directory_iterator(),
                         [](const fs::directory_entry& file) { return file.path().filename() != ".PHOTOIDX.IDX.lock"; });
  }

};

TEST_F(ImportDiskTest, ImportCopiesThePictureWritesItsThumbnailAndAppendsTheRecord) {
  // A first import makes the checked picture the second record, and shows that the selection
  // afterwards goes to row 0, not to the new row.
  pick(picture("FIRST.JPG"), "FIRST");
  importpix(*main);
  const std::string source = picture("PHOTO.JPG");
  pick(source, "SUMMER", "by the sea");
  importpix(*main);

  EXPECT_EQ(seam.shown.back().title, "Import . . PHOTO.JPG");
  EXPECT_EQ(seam.shown.back().kind, ScriptedSeam::Kind::Modal);
  // The copy matches the source byte for byte; the thumbnail beside it is a BMP whose longer side
  // is at most 100.
  EXPECT_EQ(readFile(album + "/PHOTO.JPG"), readFile(source));
  QImageReader thumbnail(QString::fromStdString(album + "/PHOTO.THB"));
  EXPECT_EQ(thumbnail.format(), "bmp");
  EXPECT_LE(std::max(thumbnail.size().width(), thumbnail.size().height()), 100);
  const auto pictures = records();
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[1].name, "SUMMER");
  EXPECT_EQ(pictures[1].comment, "by the sea");
  EXPECT_EQ(pictures[1].imagefile, album + "/PHOTO.JPG");
  EXPECT_EQ(pictures[1].thumbfile, album + "/PHOTO.THB");
  EXPECT_EQ(main->pics()->count(), 2);
  EXPECT_EQ(main->pics()->currentRow(), 0);
}

TEST_F(ImportDiskTest, ThumbnailNameEndsAtTheFirstDot) {
  const struct {
    const char* file;
    const char* thumbnail;
  } cases[] = {{"MY.PIC.JPG", "MY.THB"}, {"NODOT", "NODOT.THB"}, {"lower.jpg", "lower.THB"}};
  for (const auto& c : cases) {
    pick(picture(c.file));
    importpix(*main);
    EXPECT_TRUE(fs::exists(album + "/" + c.thumbnail)) << c.file;
    EXPECT_EQ(model().piclist[model().piccount].thumbfile, album + "/" + c.thumbnail);
  }
}

TEST_F(ImportDiskTest, DuplicateNameIsAskedAgainUntilItNamesNoFileOfTheAlbum) {
  const std::string source = picture("PHOTO.JPG");
  // With these three files already in the album, every queued answer but the last clashes with one
  // of them.
  writeFile(album + "/PHOTO.JPG", "the first photo");
  writeFile(album + "/OTHER.JPG", "another photo");
  writeFile(album + "/PIC3.THB", "another thumbnail");
  pick(source);
  // PHOTO.JPG repeats the clash, OTHER.JPG hits another picture, PIC3.JPG clashes only through its
  // thumbnail PIC3.THB, and PHOTO2.JPG is accepted; each prompt names the clashing file, so there
  // are four prompts.
  for (const char* answer : {"PHOTO.JPG", "OTHER.JPG", "PIC3.JPG", "PHOTO2.JPG"}) seam.type(answer);
  importpix(*main);

  std::vector<QString> prompts;
  for (const auto& shown : seam.shown)
    if (shown.kind == ScriptedSeam::Kind::Input) {
      prompts.push_back(shown.text);
      EXPECT_EQ(shown.title, "Dupicate file");
    }
  EXPECT_EQ(prompts, (std::vector<QString>{
                         "There is already a file named PHOTO.JPG in the Album. Please rename it.",
                         "There is already a file named PHOTO.JPG in the Album. Please rename it.",
                         "There is already a file named OTHER.JPG in the Album. Please rename it.",
                         "There is already a file named PIC3.THB in the Album. Please rename it.",
                     }));
  EXPECT_EQ(readFile(album + "/PHOTO.JPG"), "the first photo");
  EXPECT_EQ(readFile(album + "/OTHER.JPG"), "another photo");
  EXPECT_EQ(readFile(album + "/PHOTO2.JPG"), readFile(source));
  EXPECT_TRUE(fs::exists(album + "/PHOTO2.THB"));
  EXPECT_EQ(records().back().imagefile, album + "/PHOTO2.JPG");
}

TEST_F(ImportDiskTest, AnOwnNameThatCannotBeStoredIsAskedAgainBeforeAnythingIsWritten) {
  const struct {
    const char* file;
    const char* problem;
  } cases[] = {
      {"SAY \"HI\".JPG", "The text cannot contain a double quote (\")."},
      {"TAB\tIN.JPG", "The text cannot contain tabs, line breaks or other control characters."},
      {"PHOTOIDX.IDX", "The names of the program's own files (LIBIDX.IDX, PHOTOIDX.IDX, REMOTE.IDX, CAMERA.INI, "
                       "PICEDIT.INI) cannot be used."},
      {"libidx.idx", "The names of the program's own files (LIBIDX.IDX, PHOTOIDX.IDX, REMOTE.IDX, CAMERA.INI, "
                     "PICEDIT.INI) cannot be used."},
  };
  // Counts the renamed imports that succeeded; after k of them the album holds the index plus a
  // picture and a thumbnail for each, 1 + 2k files, and none before the first.
  int stored = 0;
  for (const auto& c : cases) {
    seam.shown.clear();
    pick(picture(c.file));
    seam.type("");  // the first question: given up, nothing is written
    importpix(*main);
    ASSERT_EQ(seam.shown.back().kind, ScriptedSeam::Kind::Input) << c.file;
    EXPECT_EQ(seam.shown.back().text, QString("The picture cannot be stored in the Album as ") + c.file + ". " +
                                          c.problem + " Please rename it.");
    EXPECT_EQ(filesInAlbum(), std::size_t(stored ? 1 + 2 * stored : 0)) << c.file;

    // On the second try the same source is stored under a name that can be used: OWN1.JPG,
    // OWN2.JPG and so on.
    const std::string name = "OWN" + std::to_string(++stored) + ".JPG";
    pick(picture(c.file));
    seam.type(QString::fromStdString(name));
    importpix(*main);
    EXPECT_EQ(records().back().imagefile, album + "/" + name) << c.file;
    EXPECT_EQ(readFile(album + "/" + name), readFile(libraryDir() / "pics" / c.file));
  }
  EXPECT_EQ(records().size(), 4u);
  EXPECT_FALSE(fs::exists(album + "/PHOTOIDX.IDX.damaged"));
}

TEST_F(ImportDiskTest, CancellingAtEachQuestionWritesNothingAndSelectsTheFirstPicture) {
  pick(picture("KEEP.JPG"));
  importpix(*main);
  // The index and the file count after the first import are the baseline that each cancelled
  // import must leave unchanged.
  const std::string before = readFile(album + "/PHOTOIDX.IDX");
  const std::size_t files = filesInAlbum();
  // Thumbnail view is switched on and thumbfirst is moved to 5, so that its reset to 1 can be
  // seen.
  main->item("viewthumb")->trigger();
  main->state().thumbfirst = 5;

  const std::string source = picture("KEEP2.JPG");
  // KEEP2.JPG already in the album makes the third way out reach the rename question; it is the
  // one extra file in files + 1.
  writeFile(album + "/KEEP2.JPG", "already there");
  // Nothing queued cancels the file dialog, the second way cancels the album dialog, and the third
  // gives up the rename question.
  const std::function<void()> cancels[] = {
      [] {},  // the file dialog
      [&] {
        seam.pickFile(QString::fromStdString(source));
        cancelDialog();
      },
      [&] {
        pick(source);
        seam.type("");  // the rename question
      },
  };
  for (const auto& cancel : cancels) {
    // The row is cleared first, so the first picture is seen to be selected again by each
    // cancelled import.
    main->pics()->setCurrentRow(-1);
    cancel();
    importpix(*main);
    EXPECT_EQ(readFile(album + "/PHOTOIDX.IDX"), before);
    EXPECT_EQ(filesInAlbum(), files + 1);
    EXPECT_EQ(main->pics()->currentRow(), 0);
    EXPECT_EQ(main->state().thumbfirst, 1);
    EXPECT_EQ(main->Grid1()->currentColumn(), 1);
  }
}

TEST_F(ImportDiskTest, RefusalsLeaveTheAlbumAsItWas) {
  // With no album current, importpix shows only its message, titled Where to Import.
  main->openEntry(0);
  model().curalbum = 0;
  importpix(*main);
  EXPECT_EQ(seam.messages(), std::vector<QString>{"You must open an Album to recieve the import !"});
  EXPECT_EQ(seam.shown.back().title, "Where to Import");
  EXPECT_EQ(seam.shown.size(), 1u);

  main->openEntry(1);
  // A full album, with piccount at piccapacity, gets a single message before any file dialog.
  model().piccount = piccapacity;
  seam.shown.clear();
  importpix(*main);
  ASSERT_EQ(seam.shown.size(), 1u);  // no file dialog
  EXPECT_EQ(seam.shown[0].kind, ScriptedSeam::Kind::Message);
}

TEST_F(ImportDiskTest, AFileThatIsNoPictureIsRefusedBeforeItIsNamed) {
  // The text file is refused with a message naming its path before any album dialog opens, and
  // nothing reaches the album.
  const std::string notes = (libraryDir() / "pics" / "NOTES.TXT").string();
  writeFile(notes, "not a picture");
  seam.pickFile(QString::fromStdString(notes));
  importpix(*main);
  ASSERT_EQ(seam.messages().size(), 1u);
  EXPECT_TRUE(seam.messages()[0].contains(QString::fromStdString(notes))) << seam.messages()[0].toStdString();
  for (const ScriptedSeam::Shown& shown : seam.shown) EXPECT_NE(shown.kind, ScriptedSeam::Kind::Modal);
  EXPECT_EQ(filesInAlbum(), 0u);
  EXPECT_EQ(model().piccount, 0);
}

TEST_F(ImportDiskTest, AfterAddAlbumNoAlbumIsOpenForImportEditOrDelete) {
  pick(picture("FIRST.JPG"), "FIRST");
  importpix(*main);
  confirmDialog("HOLIDAY");
  Addcat(*main);
  EXPECT_EQ(main->Frame2()->title(), "");
  EXPECT_EQ(main->pics()->count(), 0);
  // The indexes and the file count are kept to show that the three commands below write nothing.
  const std::string libidx = readFile(libraryDir() / "LIBIDX.IDX");
  const std::string photoidx = readFile(album + "/PHOTOIDX.IDX");
  const std::size_t files = filesInAlbum();

  seam.shown.clear();
  importpix(*main);
  EditCat(*main);
  delcat(*main);
  EXPECT_EQ(seam.messages(), (std::vector<QString>{"You must open an Album to recieve the import !",
                                                   "Please open an album first.", "Please open an album first."}));
  EXPECT_EQ(seam.shown.size(), 3u) << "no file dialog, album dialog or question";
  EXPECT_EQ(readFile(libraryDir() / "LIBIDX.IDX"), libidx);
  EXPECT_EQ(readFile(album + "/PHOTOIDX.IDX"), photoidx);
  EXPECT_EQ(filesInAlbum(), files);
}

}  // namespace
}  // namespace fotivo::test
