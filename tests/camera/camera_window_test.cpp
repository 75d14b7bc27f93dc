// Downloads from the simulated camera through the real bridge, as the user does them.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "albums/addcatfm.h"
#include "library/paths.h"
#include "tests/camera/camera_fixture.h"
#include "tests/support/control_places.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/import_stamp.h"
#include "tests/support/readable.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

// Queues a handler for the next modal dialog, which must be the Camera Import form: it names the
// picture, adds a fixed comment and presses the add button, so the save goes on into the album.
void nameThePicture(ScriptedSeam& seam, const QString& name) {
  seam.onModal([name](QDialog& dialog) {
    auto& form = static_cast<Addcatfm&>(dialog);
    EXPECT_EQ(form.windowTitle(), "Camera Import");
    form.addname()->setText(name);
    form.addcomt()->setPlainText("from the camera");
    form.addcatbt()->click();
  });
}

// One picture's time stamp in calendar order; writeCard stores the six fields the other way round.
struct Taken {
  uint16_t year, month, day, hours, minutes, seconds;
};

// A memory card at dir holding one small level picture for each time stamp, in order.
void writeCard(const fs::path& dir, std::initializer_list<Taken> pictures) {
  fs::create_directories(dir);
  int serial = 1;
  for (const Taken& t : pictures) {
    const uint32_t width = 8, height = 6;
    // Each file is a 32-byte header (4 tag bytes, then fields of 2, 2, 4, 4 and 4 bytes, then six
    // 2-byte time fields), followed by width*height*3 = 144 pixel bytes of 0x80.
    std::string bytes = "TQN1";
    // Appends value low byte first, as size bytes.
    const auto put = [&bytes](uint32_t value, int size) {
      for (int i = 0; i < size; ++i) bytes += char((value >> (8 * i)) & 0xFF);
    };
    put(32, 2);   // header size
    put(0, 2);    // orientation: level
    put(104, 4);  // camera type
    put(width, 4);
    put(height, 4);
    for (uint16_t field : {t.seconds, t.minutes, t.hours, t.day, t.month, t.year}) put(field, 2);
    bytes.append(width * height * 3, char(0x80));
    char name[32];
    // Serials start at 1, so the first picture is PIC00001.TQN, the file a later test removes.
    std::snprintf(name, sizeof name, "PIC%05d.TQN", serial++);
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
}

// The camera clock's two lines for a time, numbers in plain decimal.
QStringList clockLines(std::time_t when) {
  // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900; arg adds no zero padding.
  std::tm t{};
  localtime_r(&when, &t);
  return {QString("Camera Date : %1/%2/%3").arg(t.tm_mon + 1).arg(t.tm_mday).arg(t.tm_year + 1900),
          QString("Camera Time : %1:%2:%3").arg(t.tm_hour).arg(t.tm_min).arg(t.tm_sec)};
}

TEST_F(CameraTest, DatesAndTimesShowEveryNumberAsItIs) {
  const fs::path card = libraryDir() / "card";
  writeCard(card, {{1997, 12, 9, 10, 23, 45}, {2024, 12, 31, 23, 59, 58}, {2000, 1, 1, 1, 5, 3}});
  ::setenv("TQSDK_CAMERA", ("card:" + card.string()).c_str(), 1);
  start("0,104,104,0,0,0\r\n");
  const std::time_t opened = std::time(nullptr);
  seam.onModal([&](QDialog&) {
    // The status was read between opened and now.
    bool clockShown = false;
    // The clock may tick while the status is read, so every second from opening to now is tried,
    // and one match is enough.
    for (std::time_t t = opened; t <= std::time(nullptr); ++t)
      clockShown = clockShown || lines().mid(0, 2) == clockLines(t);
    EXPECT_TRUE(clockShown) << lines().join(" | ").toStdString();
    const QStringList stamps[] = {{"Date Stamp  : 12/9/1997", "Time Stamp  : 10:23:45"},
                                  {"Date Stamp  : 12/31/2024", "Time Stamp  : 23:59:58"},
                                  {"Date Stamp  : 1/1/2000", "Time Stamp  : 1:5:3"}};
    for (int n = 1; n <= 3; ++n) {
      // Scrollbar value n selects picture n, and Command1 shows its stamps below the two clock
      // lines, unpadded, as in 1:5:3.
      window().VScroll1()->setValue(n);
      window().Command1()->click();
      EXPECT_EQ(lines().mid(2), stamps[n - 1]) << n;
    }
    window().Command2()->click();
  });
  // The menu item opens the download window modally; the queued handler runs inside it, and its
  // Command2 click closes the window.
  main->item("Impcam")->trigger();
  // Viewing all three pictures raises no message.
  EXPECT_TRUE(seam.messages().empty());
}

TEST_F(CameraTest, AnEmptyCameraOffersNoPictureCommands) {
  const fs::path card = libraryDir() / "card";
  // The first opening sees one picture, so the save command is enabled.
  writeCard(card, {{2026, 12, 12, 3, 31, 0}});
  ::setenv("TQSDK_CAMERA", ("card:" + card.string()).c_str(), 1);
  start("0,104,104,0,0,0\r\n");
  seam.onModal([&](QDialog&) {
    EXPECT_TRUE(window().Command3()->isEnabled());
    window().Command2()->click();
  });
  main->item("Impcam")->trigger();

  // The same window, opened again on a card that is now empty.
  fs::remove(card / "PIC00001.TQN");
  seam.onModal([&](QDialog&) {
    EXPECT_EQ(lines().back(), "Number of Pictures taken : 0");
    // With no picture, the view and save commands and the scrollbar are all disabled, and the
    // picture counter is blank.
    for (QWidget* control : std::initializer_list<QWidget*>{window().Command1(), window().Command3(),
                                                            window().VScroll1()})
      EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(window().pctr()->text(), "");
    // A disabled button ignores click, so this save must not happen; piccount staying 0 below
    // shows that it did not.
    window().Command3()->click();
    window().Command2()->click();
  });
  main->item("Impcam")->trigger();
  EXPECT_TRUE(seam.messages().empty());
  EXPECT_EQ(main->state().model.piccount, 0);
}

TEST_F(CameraTest, ViewAndSaveAJpegIntoTemp) {
  start("0,104,104,0,0,1\r\n");
  // Taken before the save; stamp.file at the end checks the picture's name in TEMP against it.
  const ImportStamp stamp;
  EXPECT_TRUE(main->item("Impcam")->isEnabled());
  seam.onModal([this](QDialog&) {
    EXPECT_EQ(int32_t{main->state().camsession.driver.driverword}, 104);  // a copy: the record is packed
    EXPECT_EQ(window().windowTitle(), "Camera Download");
    EXPECT_EQ(lines().back(), "Number of Pictures taken : 5");
    EXPECT_EQ(window().camselect1(), 0);
    window().VScroll1()->setValue(3);  // an upright picture, its thumbnail turned
    EXPECT_EQ(window().pctr()->text(), "3");
    window().Command1()->click();
    EXPECT_EQ(window().camselect1(), 1);
    EXPECT_EQ(lines().front(), "Picture number : 3");
    EXPECT_TRUE(lines()[1].startsWith("Picture Size  : "));
    EXPECT_NE(window().thumbnail().pixel(10, 10), qRgb(255, 255, 255)) << "the thumbnail was drawn";
    // The save leads to the Camera Import form, which the handler queued by nameThePicture below
    // answers.
    window().Command3()->click();
    window().Command2()->click();
  });
  nameThePicture(seam, "SHOT");
  main->item("Impcam")->trigger();

  // Closing the window ends the camera session.
  EXPECT_FALSE(main->state().camopen);
  const Model& model = main->state().model;
  ASSERT_EQ(model.piccount, 1);
  // piclist is read from index 1; with piccount 1 the new picture is its only entry.
  const picentry& picture = model.piclist[1];
  // The JPEG lies in TEMP under a name tied to the import, and its BMP thumbnail shares that name.
  EXPECT_EQ(picture.imagefile, stamp.file(QString::fromStdString(picture.imagefile), path("TEMP"), "JPG"));
  EXPECT_EQ(picture.thumbfile, withextension(picture.imagefile, "BMP"));
  EXPECT_EQ(fs::path(picture.imagefile).stem().string().size(), 8u);
  const QImage jpeg(QString::fromStdString(picture.imagefile));
  // The picture chosen with value 3 is upright, so its JPEG is taller than wide: 768 by 1024.
  EXPECT_EQ(jpeg.size(), QSize(768, 1024));
  EXPECT_FALSE(QImage(QString::fromStdString(picture.thumbfile)).isNull());
  // The album index gains one CRLF-ended line with the quoted name, comment, image path and
  // thumbnail path, separated by commas.
  EXPECT_EQ(readFile(libraryDir() / "TEMP" / "PHOTOIDX.IDX"),
            "\"SHOT\",\"from the camera\",\"" + picture.imagefile + "\",\"" + picture.thumbfile + "\"\r\n");
}

// Every line of the list shows whole: the status of an empty camera in the narrow window, and a
// picture's information in the wide one.
TEST_F(CameraTest, EveryLineShowsWholeNarrowAndWide) {
  // A card folder with no files makes the status report 0 pictures, which is the window's narrow
  // form.
  const fs::path empty = libraryDir() / "EMPTYCARD";
  fs::create_directories(empty);
  ::setenv("TQSDK_CAMERA", ("card:" + empty.string()).c_str(), 1);
  start("0,104,104,0,0,1\r\n");
  seam.onModal([this](QDialog&) {
    EXPECT_EQ(lines().back(), "Number of Pictures taken : 0");
    expectRowsWhole(window().List1());
    for (const QLabel* label : window().findChildren<QLabel*>())
      if (label != window().Picture1()) expectWhole(label);
    window().Command2()->click();
  });
  main->item("Impcam")->trigger();
  // The narrow width is read after the window closes, for comparison with the second opening.
  const int narrow = window().width();

  ::setenv("TQSDK_CAMERA", "card", 1);
  // The second opening uses the camera given as plain card, which must hold pictures and so widen
  // the window.
  seam.onModal([this, narrow](QDialog&) {
    EXPECT_GT(window().width(), narrow);
    expectRowsWhole(window().List1());
    window().VScroll1()->setValue(2);
    window().Command1()->click();
    // After a view the list holds four lines, and each must still show whole.
    EXPECT_EQ(lines().size(), 4);
    expectRowsWhole(window().List1());
    window().Command2()->click();
  });
  main->item("Impcam")->trigger();
}

TEST_F(CameraTest, ANativeSaveWritesTheCameraFileAndItsJpegCopy) {
  // The fifth value, 1, selects the native format instead of JPEG.
  start("0,104,104,0,1,0\r\n");
  int32_t delivered = 0;
  seam.onModal([&](QDialog&) {
    window().Command3()->click();  // before any view: selector 1 stays 0
    window().Command2()->click();
  });
  seam.onModal([&](QDialog& dialog) {
    // Runs while the Camera Import form is up, so the .TQN file's size is taken mid-save; if
    // several match, the last one wins.
    for (const fs::directory_entry& file : fs::directory_iterator(libraryDir() / "TEMP"))
      if (file.path().extension() == ".TQN") delivered = int32_t(file.file_size());
    auto& form = static_cast<Addcatfm&>(dialog);
    form.addname()->setText("RAW");
    form.addcatbt()->click();
  });
  main->item("Impcam")->trigger();
  const picentry& picture = main->state().model.piclist[1];
  EXPECT_EQ(picture.imagefile.substr(picture.imagefile.size() - 4), ".TQN");
  EXPECT_GT(delivered, 0);
  // A native save also writes a 1600 by 1200 JPEG companion beside the camera file.
  EXPECT_TRUE(fs::exists(companionpath(picture.imagefile)));
  EXPECT_EQ(QImage(QString::fromStdString(companionpath(picture.imagefile))).size(), QSize(1600, 1200));
  EXPECT_EQ(picture.thumbfile, withextension(picture.imagefile, "BMP"));
}

// A medium that takes no more data: the user is told the file and why, nothing is left in TEMP
// and nothing is added to the album.
TEST_F(CameraTest, APictureTheFullMediumCannotTakeIsToldAndLeavesNothing) {
  start("0,104,104,0,0,1\r\n");
  const ImportStamp stamp;
  seam.onModal([&](QDialog&) {
    {
      // The limit holds only for this block, so only the save runs against a full medium and the
      // Command2 click does not.
      const FileSizeLimit full(1);
      window().Command3()->click();
    }
    window().Command2()->click();
  });
  main->item("Impcam")->trigger();
  ASSERT_FALSE(seam.messages().empty());
  // stamp.file is expected to find the stamped TEMP JPEG name inside the message; an empty result
  // fails the next assertion and prints the message.
  const QString picture = QString::fromStdString(stamp.file(seam.messages().back(), path("TEMP"), "JPG"));
  ASSERT_FALSE(picture.isEmpty()) << seam.messages().back().toStdString();
  EXPECT_TRUE(seam.messages().back().startsWith("The picture file " + picture + " could not be written: "))
      << seam.messages().back().toStdString();
  // Nothing is left in TEMP, and no record is added.
  EXPECT_TRUE(fs::is_empty(libraryDir() / "TEMP"));
  EXPECT_EQ(main->state().model.piccount, 0);
}

TEST_F(CameraTest, TwoSavesWithinAMinuteReplaceNothing) {
  start("0,104,104,0,0,0\r\n");
  seam.onModal([&](QDialog&) {
    // Two saves in a row, each answered by one of the two name handlers queued below.
    window().Command3()->click();
    window().Command3()->click();
    window().Command2()->click();
  });
  nameThePicture(seam, "ONE");
  nameThePicture(seam, "TWO");
  main->item("Impcam")->trigger();
  const Model& model = main->state().model;
  ASSERT_EQ(model.piccount, 2);
  EXPECT_NE(model.piclist[1].imagefile, model.piclist[2].imagefile);
  const std::string first = fs::path(model.piclist[1].imagefile).stem().string();
  const std::string second = fs::path(model.piclist[2].imagefile).stem().string();
  ASSERT_EQ(second.size(), 8u);
  // Within one minute the last character becomes a letter.
  if (first.substr(0, 7) == second.substr(0, 7)) {
    // Equal first 7 characters mean both saves fell in the same minute; across a minute boundary
    // only the difference between the names is checked.
    EXPECT_EQ(second.back(), 'A');
  }
  EXPECT_TRUE(fs::exists(model.piclist[1].imagefile));
}

TEST_F(CameraTest, AnImportAlbumThatCannotBeReadIsNamedAndThePictureStaysOnTheCamera) {
  start("0,104,104,0,0,0\r\n");
  // TEMP becomes a link to itself, so reading it fails with ELOOP, whose system text the expected
  // message quotes.
  fs::remove(libraryDir() / "TEMP");
  fs::create_symlink(libraryDir() / "TEMP", libraryDir() / "TEMP");  // a link loop
  seam.onModal([&](QDialog&) {
    window().Command3()->click();
    window().Command2()->click();
  });
  main->item("Impcam")->trigger();
  const auto messages = seam.messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), QString::fromStdString(
      "The import album directory " + path("TEMP") +
      " could not be read: Too many levels of symbolic links. The picture stays on the camera.")),
            messages.end());
  EXPECT_EQ(main->state().model.piccount, 0);
  EXPECT_TRUE(fs::is_symlink(libraryDir() / "TEMP"));
}

TEST_F(CameraTest, AWrongPortIsNamedAndTheWindowStaysClosed) {
  ::setenv("TQSDK_PORT", "2", 1);
  // TQSDK_PORT names port 2 while CAMERA.INI's first value, the port, is 1, so opening the camera
  // fails.
  start("1,104,104,0,0,0\r\n");
  main->item("Impcam")->trigger();
  EXPECT_EQ(seam.messages().back(), "Open camera TQ_CameraNotConnected");
  EXPECT_FALSE(main->state().camopen);
  EXPECT_EQ(main->state().model.curalbum, 1) << "the import album was opened";
}

TEST_F(CameraTest, ExitClosesAnOpenSession) {
  start("0,104,104,0,0,0\r\n");
  // activate opens the camera session without a modal loop, and camopen confirms that it is open.
  ASSERT_TRUE(window().activate());
  EXPECT_TRUE(main->state().camopen);
  bool ended = false;
  // endProgram is replaced so that Quit does not end the test process; the seam answers the modal
  // that Quit raises with Ok.
  main->endProgram = [&] { ended = true; };
  seam.answer(ModalSeam::Answer::Ok);
  main->item("Quit")->trigger();
  EXPECT_TRUE(ended);
  // Quitting closes the camera session that was open.
  EXPECT_FALSE(main->state().camopen);
}

// The window's controls where it was drawn; a camera that holds pictures widens it.
TEST_F(CameraTest, TheControlsLieWhereTheWindowWasDrawn) {
  start("0,104,104,0,0,0\r\n");
  // Before a camera is read the window is 193 by 280, so the label and the button at x 190 lie
  // outside it until it widens to 328.
  EXPECT_EQ(window().size(), QSize(193, 280));
  const std::vector<ShownPlace> drawn = {
      {"QListWidget", {7, 27, 173, 100}},  {"QLineEdit", {7, 163, 53, 20}},     {"QScrollBar", {63, 160, 17, 27}},
      {"QLabel", {190, 27, 100, 100}},     {"QPushButton", {7, 197, 83, 27}},   {"QPushButton", {7, 233, 173, 27}},
      {"QPushButton", {97, 197, 83, 27}},  {"QPushButton", {190, 197, 83, 27}}, {"fotivo::FitLabel", {7, 7, 173, 17}},
      {"fotivo::FitLabel", {7, 130, 173, 30}}};
  EXPECT_EQ(controlPlaces(window()), drawn);
  ASSERT_TRUE(window().activate());
  EXPECT_EQ(window().size(), QSize(328, 280));
  // Ends the session that activate opened.
  window().closeSession();
}

}  // namespace
}  // namespace fotivo::test
