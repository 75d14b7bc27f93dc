// Acquiring a picture from the tests' scanner into the import album.
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdlib>

#include "albums/addcatfm.h"
#include "app/main_window.h"
#include "app/outline.h"
#include "library/paths.h"
#include "media/acquire.h"
#include "media/source_dialog.h"
#include "platform/twain/twain.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/import_stamp.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

// The program with the tests' scanner as its only source; the album HOLIDAY is open.
class AcquireTest : public WidgetTest {
 protected:
  // The environment is set before the base SetUp starts the program.
  void SetUp() override {
    // Read when SANE first starts: the configuration, and where the tests' scanner lies.
    ::setenv("SANE_CONFIG_DIR", FOTIVO_SANE_CONFIG, 1);
    ::setenv("LD_LIBRARY_PATH", FOTIVO_SANE_CONFIG, 1);
    WidgetTest::SetUp();
    fs::create_directories(libraryDir() / "HOLIDAY");
    fs::create_directories(libraryDir() / "TEMP");
    const std::string dir = libraryDir().string();
    // The index order gives Main index 0, HOLIDAY index 1 and TEMP index 2.
    writeFile(libraryDir() / "LIBIDX.IDX", "#TRUE#,\"Main\",\"\",\"" + dir + "\"\r\n#FALSE#,\"HOLIDAY\",\"\",\"" +
                                               dir + "/HOLIDAY\"\r\n#FALSE#,\"TEMP\",\"\",\"" + dir + "/TEMP\"\r\n");
    main = std::make_unique<Main>(seam);
    main->startup();
    main->catagory()->setExpanded(1, true);
  }
  // The window is destroyed before the base fixture tears down.
  void TearDown() override {
    main.reset();
    WidgetTest::TearDown();
  }
  std::unique_ptr<Main> main;
};

TEST_F(AcquireTest, AScanLandsInTempAsJpegWithABitmapThumbnailAndARecord) {
  // The stamp is taken before the scan so that the test can match the time-based name of the
  // scan's file.
  const ImportStamp stamp;
  // This answers the naming dialog that the scan opens, and checks its title.
  seam.onModal([](QDialog& dialog) {
    auto& form = static_cast<Addcatfm&>(dialog);
    EXPECT_EQ(form.windowTitle(), "Twain Import");
    form.addname()->setText("PAGE");
    form.addcomt()->setPlainText("First scan");
    form.addcatbt()->click();
  });
  Aquire(*main);
  const Model& model = main->state().model;
  // The import goes to TEMP and opens that album, index 2 in this library.
  EXPECT_EQ(model.curalbum, 2) << "TEMP is the open album";
  ASSERT_EQ(model.piccount, 1);
  const picentry& picture = model.piclist[1];
  EXPECT_EQ(picture.name, "PAGE");
  EXPECT_EQ(picture.imagefile, stamp.file(QString::fromStdString(picture.imagefile), path("TEMP"), "JPG"));
  // The thumbnail is the scan's .bmp file beside the JPEG, with a lowercase extension.
  EXPECT_EQ(picture.thumbfile, withextension(picture.imagefile, "bmp"));
  EXPECT_FALSE(QImage(QString::fromStdString(picture.imagefile)).isNull());
  const QImage thumb(QString::fromStdString(picture.thumbfile));
  EXPECT_LE(thumb.width(), 101) << "the thumbnail replaced the scan";
  // The album's index gets one record: quoted name, comment, image file and thumbnail, ended by
  // CRLF.
  EXPECT_EQ(readFile(libraryDir() / "TEMP" / "PHOTOIDX.IDX"),
            "\"PAGE\",\"First scan\",\"" + picture.imagefile + "\",\"" + picture.thumbfile + "\"\r\n");
  EXPECT_EQ(main->pics()->count(), 1);
}

TEST_F(AcquireTest, AScanThatTheFullMediumCannotTakeIsToldAndLeavesNothing) {
  const ImportStamp stamp;
  {
    // The limit lasts only to the end of this block, so the checks after it can read files.
    const FileSizeLimit full(1);  // the medium takes no more data: every write of a file fails
    Aquire(*main);
  }
  ASSERT_FALSE(seam.messages().empty());
  // The last message must name the .bmp file that the scan was to be written to in TEMP.
  const std::string scan = stamp.file(seam.messages().back(), path("TEMP"), "bmp");
  ASSERT_FALSE(scan.empty()) << seam.messages().back().toStdString();
  EXPECT_TRUE(seam.messages().back().contains(QString::fromStdString(scan + " could not be written")))
      << seam.messages().back().toStdString();
  // Nothing written in part is left behind in TEMP.
  EXPECT_TRUE(fs::is_empty(libraryDir() / "TEMP"));
  EXPECT_EQ(main->state().model.piccount, 0);
}

TEST_F(AcquireTest, AScanWhoseAlbumHasGoneIsKeptAndTheUserIsToldWhere) {
  // An attached library whose drive went away after it was attached.
  const fs::path remote = libraryDir() / "drive" / "ARCHIVE";
  fs::create_directories(remote / "TEMP");
  writeFile(remote / "LIBIDX.IDX", "#TRUE#,\"ARCHIVE\",\"\",\"" + remote.string() + "\"\r\n#FALSE#,\"TEMP\",\"\",\"" +
                                       remote.string() + "/TEMP\"\r\n");
  // The attached library adds ARCHIVE as index 3 and its TEMP as index 4, so its TEMP is the last
  // TEMP.
  ASSERT_TRUE(main->loadlib((remote / "LIBIDX.IDX").string()));
  main->catrefresh();
  fs::remove_all(remote);

  const ImportStamp stamp;
  Aquire(*main);
  const Model& model = main->state().model;
  // The import album is chosen even though its directory is gone.
  EXPECT_EQ(model.curalbum, 4) << "the attached library's TEMP is the open album";
  EXPECT_EQ(model.piccount, 0);
  ASSERT_EQ(seam.messages().size(), 1u);
  const QString told = seam.messages()[0];
  // The scan falls back to the main library's TEMP, and the message names both the lost album and
  // the file kept.
  const std::string kept = stamp.file(told, path("TEMP"), "bmp");
  EXPECT_FALSE(QImage(QString::fromStdString(kept)).isNull()) << "the scan was kept";
  EXPECT_TRUE(told.contains(QString::fromStdString((remote / "TEMP").string()))) << told.toStdString();
  EXPECT_TRUE(told.contains(QString::fromStdString(kept))) << told.toStdString();
  EXPECT_FALSE(fs::exists(remote));

  // Without the main library's TEMP either, the scan stays in the library directory.
  fs::remove_all(libraryDir() / "TEMP");
  // With both TEMP directories gone, the second scan lands in the library directory itself.
  Aquire(*main);
  ASSERT_EQ(seam.messages().size(), 2u);
  const std::string inlibrary = stamp.file(seam.messages()[1], libraryDir().string(), "bmp");
  EXPECT_FALSE(QImage(QString::fromStdString(inlibrary)).isNull()) << seam.messages()[1].toStdString();
}

TEST_F(AcquireTest, ACancelledDialogKeepsTheFilesAndASecondScanGetsItsOwnName) {
  // The naming dialog is cancelled.
  seam.onModal([](QDialog& dialog) { static_cast<Addcatfm&>(dialog).addcancel()->click(); });
  Aquire(*main);
  std::vector<std::string> scanned;
  for (const fs::directory_entry& file : fs::directory_iterator(libraryDir() / "TEMP"))
    if (file.path().extension() == ".bmp") scanned.push_back(file.path().stem().string());
  // One .bmp in TEMP shows the scan was written although the dialog was cancelled.
  ASSERT_EQ(scanned.size(), 1u);
  const std::string first = scanned[0];
  EXPECT_EQ(main->state().model.piccount, 0);
  // A cancelled scan writes no index record.
  EXPECT_FALSE(fs::exists(libraryDir() / "TEMP" / "PHOTOIDX.IDX"));
  const QImage thumb(QString::fromStdString(path("TEMP/" + first + ".bmp")));
  EXPECT_FALSE(thumb.isNull());
  EXPECT_LE(thumb.width(), 101) << "the thumbnail replaced the scan";
  EXPECT_TRUE(fs::exists(libraryDir() / "TEMP" / (first + ".JPG")));

  seam.onModal([](QDialog& dialog) {
    auto& form = static_cast<Addcatfm&>(dialog);
    form.addname()->setText("SECOND");
    form.addcatbt()->click();
  });
  Aquire(*main);
  ASSERT_EQ(main->state().model.piccount, 1);
  const fs::path second = main->state().model.piclist[1].imagefile;
  EXPECT_NE(second.stem().string(), first);
  // The stem of the second scan differs from the first but keeps eight characters, so it does not
  // replace the earlier JPEG.
  EXPECT_EQ(second.stem().string().size(), 8u) << "the same naming rule as the camera's";
  EXPECT_EQ(second, libraryDir() / "TEMP" / (second.stem().string() + ".JPG"));
  EXPECT_TRUE(fs::exists(libraryDir() / "TEMP" / (first + ".JPG"))) << "the earlier scan was replaced";
}

TEST_F(AcquireTest, TheSourceIsChosenFromTheList) {
  // The dialog offers two sources, and choosing row 1 must select the source "page:1".
  seam.onModal([](QDialog& dialog) {
    auto& sources = *static_cast<SourceDialog&>(dialog).sources();
    EXPECT_EQ(sources.count(), 2);
    sources.setCurrentRow(1);
    dialog.accept();
  });
  seltwain(*main);
  EXPECT_EQ(chosenSource(), "page:1");
  // A choice that is saved produces no message.
  EXPECT_TRUE(seam.messages().empty());
}

TEST_F(AcquireTest, AChoiceThatCannotBeSavedHoldsForThisRunAndIsReported) {
  // A file where the configuration directory should be.
  const fs::path blocked = libraryDir() / "blocked";
  writeFile(blocked, "");
  ::setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
  seam.onModal([](QDialog& dialog) {
    static_cast<SourceDialog&>(dialog).sources()->setCurrentRow(1);
    dialog.accept();
  });
  seltwain(*main);
  // The choice still takes effect for this run.
  EXPECT_EQ(chosenSource(), "page:1");
  ASSERT_EQ(seam.messages().size(), 1u);
  // One message names the settings file that could not be written.
  EXPECT_TRUE(seam.messages()[0].contains("SCANNER.INI")) << seam.messages()[0].toStdString();
}

}  // namespace
}  // namespace fotivo::test
