// The album and picture dialog in its six modes.
#include <QImage>
#include <QLabel>

#include "tests/albums/albums_fixture.h"
#include "tests/support/control_places.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

// One of the six modes: the label text, whether the name can be edited, the button text, which
// fields the dialog clears, the title it sets, and whether the picture is shown.
struct ModeCase {
  const char* name;
  AddcatMode mode;
  QString label;
  bool nameEnabled;
  QString button;
  bool nameEmptied, commentEmptied;
  QString title;  // empty: the caller's title stays
  bool pictureShown;
};

class DialogModes : public AlbumsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DialogModes, PreparesItsFields) {
  const ModeCase& c = GetParam();
  start();
  // Both the JPEG and the bitmap exist, so every mode finds a picture to load; scan mode is given
  // the JPEG path named after the bitmap.
  QImage(40, 30, QImage::Format_RGB32).save(QString::fromStdString(path("TEMP/P.JPG")), "JPEG");
  QImage(40, 30, QImage::Format_RGB32).save(QString::fromStdString(path("TEMP/12091023.bmp")), "BMP");
  const std::string source = c.mode == AddcatMode::scan ? path("TEMP/12091023.JPG") : path("TEMP/P.JPG");
  Addcatfm& dialog = addcatfm(*main);
  // Runs while the dialog is modal, so the checks see the fields as the mode prepared them from
  // "kept" and "kept too".
  seam.onModal([&](QDialog&) {
    EXPECT_EQ(dialog.Label1()->text(), c.label);
    EXPECT_EQ(dialog.addname()->isEnabled(), c.nameEnabled);
    EXPECT_EQ(dialog.addcatbt()->text(), c.button);
    EXPECT_EQ(dialog.addname()->text().isEmpty(), c.nameEmptied);
    EXPECT_EQ(dialog.addcomt()->toPlainText().isEmpty(), c.commentEmptied);
    EXPECT_EQ(dialog.windowTitle(), c.title.isEmpty() ? "Caller's title" : c.title);
    EXPECT_EQ(dialog.Picture1()->isVisible(), c.pictureShown);
    // Every mode limits the name to 12 characters, whatever the label says.
    EXPECT_EQ(dialog.addname()->maxLength(), 12);
    dialog.close();  // the window frame acts as Cancel
  });
  // Closing through the frame gives no answer, and the picture is hidden again afterwards.
  EXPECT_FALSE(askaddcat(*main, {c.mode, "Caller's title", "kept", "kept too", source, {}}));
  EXPECT_FALSE(dialog.Picture1()->isVisible());
}

// Each test instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Albums, DialogModes,
    ::testing::Values(
        ModeCase{"AddAlbum", AddcatMode::addalbum, "Album name (8 characters)", true, "Add", true, true, "", false},
        ModeCase{"EditAlbum", AddcatMode::albumcomment, "Album name (8 characters)", false, "Change", false, false,
                 "Edit Album", false},
        ModeCase{"ImportPicture", AddcatMode::importpicture, "Picture name (8 characters)", true, "Import", true, true,
                 "", true},
        ModeCase{"CreateLibrary", AddcatMode::library, "Library name (8 characters)", false, "OK", false, true, "",
                 false},
        ModeCase{"EditPicture", AddcatMode::picturecomment, "Picture name (8 characters)", true, "Change", false,
                 false, "Edit picture comment", true},
        ModeCase{"ScannerImport", AddcatMode::scan, "Picture name (8 characters)", true, "Import", true, true, "",
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlbumsTest, AnEmptyNameKeepsTheDialogOpenButASpaceIsAName) {
  start();
  Addcatfm& dialog = addcatfm(*main);
  seam.onModal([&](QDialog&) {
    dialog.addname()->clear();
    // An empty name shows a message and leaves the dialog open.
    dialog.addcatbt()->click();
    EXPECT_TRUE(dialog.isVisible());
    // A single space is not trimmed and is accepted as the name.
    dialog.addname()->setText(" ");
    dialog.addcatbt()->click();
  });
  const std::optional<AddcatAnswer> answer = askaddcat(*main, {.mode = AddcatMode::picturecomment, .name = "P"});
  EXPECT_EQ(seam.messages(), std::vector<QString>{"You must define a catagory !"});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->name, " ");
}

TEST_F(AlbumsTest, DoubleQuotesStayOutOfNamesAndComments) {
  start();
  Addcatfm& dialog = addcatfm(*main);
  seam.onModal([&](QDialog&) {
    // A quote in the name is refused with the first message.
    dialog.addname()->setText("A\"B");
    dialog.addcatbt()->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.addname()->setText("AB");
    // A quote in the comment is refused as well, giving the second message.
    dialog.addcomt()->setPlainText("say \"cheese\"");
    dialog.addcatbt()->click();
    EXPECT_TRUE(dialog.isVisible());
    // The comment box cuts 70 characters down to 60.
    dialog.addcomt()->setPlainText(QString(70, 'x'));
    EXPECT_EQ(dialog.addcomt()->toPlainText().size(), 60);
    dialog.addcatbt()->click();
  });
  const std::optional<AddcatAnswer> answer = askaddcat(*main, {.mode = AddcatMode::addalbum});
  // Only the two quote messages appear; cutting the comment's length shows none.
  EXPECT_EQ(seam.messages().size(), 2u);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->comment, std::string(60, 'x'));
}

TEST_F(AlbumsTest, ImportPreviewShowsTheJpegCopyOfANativePicture) {
  start();
  QImage jpeg(300, 200, QImage::Format_RGB32);
  jpeg.fill(Qt::red);
  jpeg.save(QString::fromStdString(path("TEMP/P.JPG")), "JPEG");
  // The native file sits beside the JPEG, and the preview comes from the JPEG with the same stem.
  writeFile(libraryDir() / "TEMP" / "P.TQN", "native bytes");
  confirmDialog("P");
  const std::optional<AddcatAnswer> answer =
      askaddcat(*main, {.mode = AddcatMode::importpicture, .source = path("TEMP/P.TQN")});
  ASSERT_TRUE(answer);
  const QImage shown = answer->picture;
  ASSERT_FALSE(shown.isNull());
  EXPECT_NEAR(shown.width(), 100, 2) << "a thumbnail of about 100 x 100";
  EXPECT_LE(shown.height(), 100);
  // JPEG keeps the red fill only roughly, so the check is a threshold.
  EXPECT_GT(qRed(shown.pixel(shown.width() / 2, shown.height() / 2)), 200);
}

TEST_F(AlbumsTest, ScannerModeTurnsTheScanIntoAJpegAndAThumbnail) {
  start();
  QImage scan(640, 480, QImage::Format_RGB888);
  scan.fill(Qt::blue);
  // The scan arrives as a bitmap whose stem matches the JPEG target's.
  ASSERT_TRUE(scan.save(QString::fromStdString(path("TEMP/12091023.bmp")), "BMP"));
  confirmDialog("SCAN");
  const std::optional<AddcatAnswer> answer =
      askaddcat(*main, {.mode = AddcatMode::scan, .source = path("TEMP/12091023.JPG")});
  QImage jpeg(QString::fromStdString(path("TEMP/12091023.JPG")));
  EXPECT_EQ(jpeg.size(), QSize(640, 480));
  QImage thumb(QString::fromStdString(path("TEMP/12091023.bmp")));
  ASSERT_FALSE(thumb.isNull());
  EXPECT_LE(thumb.width(), 101) << "the scan itself was replaced by its thumbnail";
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->name, "SCAN");
}

TEST_F(AlbumsTest, AnUnreadableScanIsKeptAndTheDialogCloses) {
  start();
  // The bitmap name holds text that no image reader can load.
  writeFile(libraryDir() / "TEMP" / "X.bmp", "not a bitmap");
  // The handler rejects whatever modal dialog appears.
  seam.onModal([](QDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(askaddcat(*main, {.mode = AddcatMode::scan, .source = path("TEMP/X.JPG")}));
  // The unreadable file stays as it was, and no JPEG is made from it.
  EXPECT_EQ(readFile(libraryDir() / "TEMP" / "X.bmp"), "not a bitmap");
  EXPECT_FALSE(fs::exists(libraryDir() / "TEMP" / "X.JPG"));
}

TEST_F(AlbumsTest, TheDialogsControlsLieWhereItWasDrawn) {
  start();
  const Addcatfm& dialog = addcatfm(*main);
  EXPECT_EQ(dialog.size(), QSize(277, 172));
  // Each control's x, y, width and height, in controlPlaces order; the two ImageBoxes at y 180 lie
  // below the dialog's 172-pixel height.
  const std::vector<ShownPlace> drawn = {
      {"QLabel", {7, 14, 153, 17}},        {"QLineEdit", {21, 28, 113, 19}},          {"QPlainTextEdit", {0, 98, 273, 43}},
      {"QLabel", {168, 7, 99, 85}},        {"QPushButton", {49, 147, 57, 22}},        {"QPushButton", {176, 147, 57, 22}},
      {"fotivo::ImageBox", {0, 180, 100, 100}}, {"fotivo::ImageBox", {100, 180, 100, 100}}, {"QLabel", {7, 84, 153, 17}}};
  EXPECT_EQ(controlPlaces(dialog), drawn);
}

}  // namespace
}  // namespace fotivo::test
