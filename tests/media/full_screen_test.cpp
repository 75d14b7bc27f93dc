// The full-screen view as the user drives it, read back from the screen: on the offscreen
// platform, and under Xvfb on a real X screen of 1920 x 1080.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QtTest/QTest>
#include <algorithm>

#include "media/full_screen.h"
#include "media/viewpix.h"
#include "tests/media/media_test.h"
#include "tests/camera_files/camera_files.h"
#include "tests/camera_files/heif_files.h"
#include "tests/support/exif_orientation.h"
#include "tests/support/picture_samples.h"

namespace fotivo::test {
namespace {

// Works the full-screen view through the main window's menu and reads the outcome back from screen
// grabs.
class FullScreenTest : public MediaTest {
 protected:
  // Opens the view on picture number p from the picture menu.
  FullScreen* open(int p) {
    // This selects picture p in the list and triggers the "fullscreen" action, so p counts from 1,
    // while plan().shown() counts from 0.
    select(p);
    trigger("fullscreen");
    return shown();
  }
  FullScreen* shown() {
    FullScreen* view = main->findChild<FullScreen*>();
    // A null result means the action opened no view.
    if (view == nullptr) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
    // A real X server takes the window to the whole screen a little later.
    for (int wait = 0; wait < 100 && view->geometry() != view->screen()->geometry(); ++wait) QTest::qWait(20);
    EXPECT_EQ(view->geometry(), view->screen()->geometry());
    return view;
  }
  // The screen as it now shows, in its own dots, once the name shown at a change is gone.
  static QImage screenshot(FullScreen* view) {
    // Firing the caption timer's timeout at once hides the name without waiting for the timer.
    QMetaObject::invokeMethod(&view->captionTimer(), "timeout");
    view->repaint();
    QCoreApplication::processEvents();
    // Screen 0 is grabbed whole and converted to RGB32, so the pixel reads below see one format.
    QImage shot = view->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    // A platform that grabs no screen gives the window's own dots.
    if (shot.isNull()) shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shot;
  }
  // The logical size times the device pixel ratio gives physical dots; at ratio 1 a 1920 by 1080
  // screen stays 1920 by 1080.
  static QSize screenDots(FullScreen* view) { return (QSizeF(view->size()) * view->devicePixelRatioF()).toSize(); }
  // Where the picture lies on the screenshot: everything not black.
  static QRect pictureIn(const QImage& shot) {
    // Every dot whose brightest channel is above 40 joins a growing bounding box, so text shown on
    // the black background counts too.
    QRect found;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (const QRgb dot = shot.pixel(x, y); std::max({qRed(dot), qGreen(dot), qBlue(dot)}) > 40)
          found |= QRect(x, y, 1, 1);
    return found;
  }
  static bool near(QColor seen, QColor wanted) {
    // A summed channel difference under 90 allows for JPEG colour error.
    return std::abs(seen.red() - wanted.red()) + std::abs(seen.green() - wanted.green()) +
               std::abs(seen.blue() - wanted.blue()) < 90;
  }
  // A JPEG stored width x height, its left half red and its right half blue.
  void writeHalves(const std::string& file, int width, int height) {
    QImage halves(width, height, QImage::Format_RGB32);
    halves.fill(Qt::red);
    // The right half starts at width / 2 and takes width - width / 2 columns, so an odd width such
    // as 401 gives 200 red and 201 blue.
    QPainter(&halves).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    ASSERT_TRUE(halves.save(QString::fromStdString(file), "JPEG", 95));
  }
  void press(FullScreen* view, Qt::Key key) { QTest::keyClick(view, key); }
};

// SMALL, 400 by 200 turned by 6, should show as 200 by 400 with its red half on top. LARGE, 3200
// by 2400 turned by 8, should show as 2400 by 3200 with blue on top.
TEST_F(FullScreenTest, PortraitJpegsWithAnOrientationShowUprightAndFitted) {
  // Stored landscape; their Exif blocks turn them a quarter clockwise (6) and the other way (8).
  writeHalves(album + "/SMALL.JPG", 400, 200);
  insertOrientation(album + "/SMALL.JPG", 6);
  writeHalves(album + "/LARGE.JPG", 3200, 2400);
  insertOrientation(album + "/LARGE.JPG", 8);
  addPicture(album + "/SMALL.JPG");
  addPicture(album + "/LARGE.JPG");

  FullScreen* view = open(1);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isFullScreen());
  const QSize screen = screenDots(view);
  struct Expected {
    QSize whole;
    QColor top, bottom;
  };
  for (const Expected& picture : {Expected{{200, 400}, Qt::red, Qt::blue}, Expected{{2400, 3200}, Qt::blue, Qt::red}}) {
    SCOPED_TRACE(picture.whole.width());
    const QImage shot = screenshot(view);
    // The picture is scaled to fit the screen but never enlarged. On a 1920 by 1080 screen, 200 by
    // 400 stays as it is, while 2400 by 3200 becomes 810 by 1080, since 1080 / 3200 gives 0.3375
    // and 2400 * 0.3375 gives 810.
    const QSize fitted = picture.whole.scaled(screen, Qt::KeepAspectRatio).boundedTo(picture.whole);
    const QRect at = pictureIn(shot);
    EXPECT_NEAR(at.width(), fitted.width(), 1);
    EXPECT_NEAR(at.height(), fitted.height(), 1);
    EXPECT_NEAR(at.center().x(), screen.width() / 2, 1) << "centred";
    EXPECT_NEAR(at.center().y(), screen.height() / 2, 1);
    // The colour is sampled a quarter of the height in from the top and from the bottom, on the
    // centre column.
    EXPECT_TRUE(near(shot.pixelColor(at.center().x(), at.top() + at.height() / 4), picture.top));
    EXPECT_TRUE(near(shot.pixelColor(at.center().x(), at.bottom() - at.height() / 4), picture.bottom));
    // This steps to the next picture for the next round of the loop.
    press(view, Qt::Key_Right);
  }
}

// A phone's portrait HEIC, stored landscape and turned by its rotation, shows upright too.
TEST_F(FullScreenTest, APortraitHeicShowsUprightAndFitted) {
  tqsdk::test::Heif portrait;
  portrait.width = 300;
  portrait.height = 400;
  portrait.turned = true;
  tqsdk::test::write_bytes(album + "/PHONE.HEIC", tqsdk::test::make_heif(portrait));
  addPicture(album + "/PHONE.HEIC");
  FullScreen* view = open(1);
  ASSERT_NE(view, nullptr);
  const QImage shot = screenshot(view);
  const QRect at = pictureIn(shot);
  // At 300 by 400 the picture is smaller than the screen, so boundedTo keeps it at its own size.
  const QSize fitted = QSize(300, 400).scaled(screenDots(view), Qt::KeepAspectRatio).boundedTo({300, 400});
  EXPECT_NEAR(at.width(), fitted.width(), 1);
  EXPECT_NEAR(at.height(), fitted.height(), 1);
  expectPattern(shot.copy(at), "the HEIC on the screen");
}

// One line of dots black and one white, across: blurred by any scaling, the lines turn grey.
TEST_F(FullScreenTest, APictureShowsSharpInTheScreensOwnDots) {
  // Even columns are white and odd ones black.
  QImage lines(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) lines.setPixel(x, y, x % 2 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  ASSERT_TRUE(lines.save(QString::fromStdString(album + "/LINES.PNG"), "PNG"));
  addPicture(album + "/LINES.PNG");
  FullScreen* view = open(1);
  ASSERT_NE(view, nullptr);
  // The view's own grab is used here, not the screen, so its size must be the view in physical
  // dots.
  const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), screenDots(view));
  // A 300 by 200 picture shown one to one sits centred, so its top-left corner is half the spare
  // room in from each edge.
  const QPoint origin((shot.width() - 300) / 2, (shot.height() - 200) / 2);
  int sharp = 0;
  for (int x = 0; x < 300; ++x) {
    const int grey = qGray(shot.pixel(origin.x() + x, origin.y() + 100));
    // Grey above 230 or below 25 counts as sharp, and all 300 columns of the middle row must
    // count.
    sharp += grey > 230 || grey < 25;
  }
  EXPECT_EQ(sharp, 300) << "device pixel ratio " << view->devicePixelRatioF();
}

TEST_F(FullScreenTest, KeysAndTheWheelStepThroughTheAlbumWrapping) {
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
  for (int p = 0; p < 3; ++p) {
    const std::string file = album + "/C" + std::to_string(p) + ".JPG";
    writeJpeg(file, 64, 48, colours[p]);
    addPicture(file);
  }
  // Opening picture 3 shows index 2, the blue one.
  FullScreen* view = open(3);
  ASSERT_NE(view, nullptr);
  const auto centre = [&] {
    const QImage shot = screenshot(view);
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
  };
  EXPECT_TRUE(near(centre(), Qt::blue));
  const struct {
    Qt::Key key;
    int shown;
  } steps[] = {{Qt::Key_Right, 0}, {Qt::Key_Left, 2}, {Qt::Key_PageDown, 0}, {Qt::Key_PageUp, 2},
               {Qt::Key_Home, 0},  {Qt::Key_End, 2},  {Qt::Key_Right, 0}};
  for (const auto& step : steps) {
    press(view, step.key);
    EXPECT_EQ(view->plan().shown(), step.shown) << QKeySequence(step.key).toString().toStdString();
    EXPECT_TRUE(view->captionShown()) << "the name shows at each change";
    EXPECT_TRUE(near(centre(), colours[step.shown]));
    // The screenshot in centre() fired the caption timer, so the name is gone again.
    EXPECT_FALSE(view->captionShown()) << "for a while";
  }
  const QPoint middle = view->rect().center();
  // A delta of -120, one notch down, steps forward from 0 to 1. The two notches up below go from 1
  // to 0 and then wrap to 2.
  QWheelEvent down(middle, view->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &down);
  EXPECT_EQ(view->plan().shown(), 1);
  QWheelEvent up(middle, view->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &up);
  QApplication::sendEvent(view, &up);
  EXPECT_EQ(view->plan().shown(), 2);
}

TEST_F(FullScreenTest, TheSlideshowAdvancesEveryFiveSecondsWithTheNextReadAhead) {
  for (int p = 1; p <= 3; ++p) {
    const std::string file = album + "/S" + std::to_string(p) + ".JPG";
    writeJpeg(file, 640, 480, Qt::darkGreen);
    addPicture(file);
  }
  // Opening picture 2 shows index 1.
  FullScreen* view = open(2);
  ASSERT_NE(view, nullptr);
  press(view, Qt::Key_Space);
  ASSERT_TRUE(view->slideTimer().isActive());
  EXPECT_EQ(view->slideTimer().interval(), 5000);
  // Each timeout steps one picture on, wrapping from index 2 to 0, and the picture held is the
  // file at its full size of 640 by 480.
  for (int expected : {2, 0, 1}) {
    QMetaObject::invokeMethod(&view->slideTimer(), "timeout");  // five seconds on
    EXPECT_EQ(view->plan().shown(), expected);
    EXPECT_EQ(view->picture().whole, QSize(640, 480));
  }
  press(view, Qt::Key_Space);
  // A second Space stops the timer and stays on the picture shown last.
  EXPECT_FALSE(view->slideTimer().isActive());
  EXPECT_EQ(view->plan().shown(), 1);
}

TEST_F(FullScreenTest, EscapeOrF11ReturnsWithTheSelectionOnTheLastPictureShown) {
  for (int p = 1; p <= 4; ++p) {
    const std::string file = album + "/E" + std::to_string(p) + ".JPG";
    writeJpeg(file, 32, 32, Qt::yellow);
    addPicture(file);
  }
  // Both keys are tried on a fresh view: from index 0, two Rights reach index 2 before the view is
  // left.
  for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_F11}) {
    QPointer<FullScreen> view = open(1);
    ASSERT_FALSE(view.isNull());
    EXPECT_TRUE(view->isModal());
    press(view, Qt::Key_Right);
    press(view, Qt::Key_Right);
    press(view, leave);
    // The view is deleted later, so posted deletions are delivered before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull()) << "the view is gone";
    // The list's selection follows the last picture shown.
    EXPECT_EQ(main->pics()->currentRow(), 2);
  }
}

TEST_F(FullScreenTest, AnUnreadablePictureShowsItsNameAndWhyAndTheShowGoesOn) {
  writeJpeg(album + "/GOOD.JPG", 64, 48, Qt::red);
  writeFile(album + "/BROKEN.JPG", "not a picture at all");
  addPicture(album + "/GOOD.JPG");
  // MISSING.JPG is listed but never written, while BROKEN.JPG holds text that is not an image.
  addPicture(album + "/MISSING.JPG");
  addPicture(album + "/BROKEN.JPG");
  FullScreen* view = open(1);
  ASSERT_NE(view, nullptr);
  press(view, Qt::Key_Right);
  EXPECT_TRUE(view->picture().image.isNull());
  EXPECT_EQ(view->picture().problem, "The file is missing.");
  // No image is shown, so the lit area can only be the name and the reason drawn as text.
  EXPECT_GT(pictureIn(screenshot(view)).width(), 20) << "the name and reason show as text";
  press(view, Qt::Key_Right);
  EXPECT_TRUE(view->picture().image.isNull());
  EXPECT_TRUE(view->picture().problem.startsWith("It is no picture that can be shown")) << view->picture().problem.toStdString();
  // After the two failures the show goes on, wrapping to GOOD at index 0.
  press(view, Qt::Key_Right);
  EXPECT_EQ(view->plan().shown(), 0);
  EXPECT_FALSE(view->picture().image.isNull());
}

TEST_F(FullScreenTest, PlusAndMinusZoomDraggingPansAndZeroFits) {
  // At 4000 by 3000 the picture is larger than the screen, so the fitted scale is below 1.
  writeHalves(album + "/WIDE.JPG", 4000, 3000);
  addPicture(album + "/WIDE.JPG");
  FullScreen* view = open(1);
  ASSERT_NE(view, nullptr);
  const double fit = view->plan().scale();
  press(view, Qt::Key_Plus);
  press(view, Qt::Key_Plus);
  // Each Plus multiplies the scale by 1.25.
  EXPECT_NEAR(view->plan().scale(), fit * 1.25 * 1.25, 1e-9);
  const PictureShow::Rect before = view->plan().placement();
  const QPoint middle = view->rect().center();
  QTest::mousePress(view, Qt::LeftButton, {}, middle);
  // A move with the left button held drags the picture by -40, -30 in logical units.
  QMouseEvent move(QEvent::MouseMove, QPointF(middle + QPoint(-40, -30)), view->mapToGlobal(QPointF(middle + QPoint(-40, -30))),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(view, &move);
  QTest::mouseRelease(view, Qt::LeftButton, {}, middle + QPoint(-40, -30));
  // The placement is in physical dots, so the drag moves it by 40 times the device pixel ratio.
  EXPECT_NEAR(view->plan().placement().left, before.left - 40 * view->devicePixelRatioF(), 1e-6);
  // Zoomed beyond the screen's reading, the picture is drawn from the whole file: still red left, blue right.
  const QImage shot = screenshot(view);
  // Five dots in from each edge, the left side must still be red and the right side blue.
  EXPECT_TRUE(near(shot.pixelColor(5, shot.height() / 2), Qt::red));
  EXPECT_TRUE(near(shot.pixelColor(shot.width() - 5, shot.height() / 2), Qt::blue));
  press(view, Qt::Key_Minus);
  EXPECT_NEAR(view->plan().scale(), fit * 1.25, 1e-9);
  press(view, Qt::Key_0);
  EXPECT_TRUE(view->plan().fitted());
  // Zero returns exactly to the fitted scale, not just close to it.
  EXPECT_EQ(view->plan().scale(), fit);
}

TEST_F(FullScreenTest, FromTheViewerItComesBackToTheViewerOnTheLastPictureShown) {
  writeJpeg(album + "/V1.JPG", 64, 48, Qt::red);
  writeJpeg(album + "/V2.JPG", 64, 48, Qt::blue);
  addPicture(album + "/V1.JPG");
  addPicture(album + "/V2.JPG");
  select(1);
  QString titleAfter;
  // This runs while the viewer dialog is open.
  recording.onModal([&](QDialog& dialog) {
    auto& viewer = static_cast<Viewpix&>(dialog);
    // The viewer offers full screen under that text with the F11 shortcut.
    ASSERT_EQ(viewer.item("fullscreen")->text(), "Full Screen");
    EXPECT_EQ(viewer.item("fullscreen")->shortcut(), QKeySequence(Qt::Key_F11));
    viewer.item("fullscreen")->trigger();
    FullScreen* view = viewer.findChild<FullScreen*>();
    ASSERT_NE(view, nullptr);
    // One step to the right and then Escape leave V2 as the last picture shown.
    press(view, Qt::Key_Right);
    press(view, Qt::Key_Escape);
    titleAfter = viewer.windowTitle();
    viewer.close();
  });
  trigger("viewprintpix");
  // The viewer's title then names V2, and the main list's selection has moved to row 1.
  EXPECT_EQ(titleAfter, QString::fromStdString("View .." + album + "/V2.JPG"));
  EXPECT_EQ(main->pics()->currentRow(), 1);
}

TEST_F(FullScreenTest, WithoutASelectedPictureTheUserIsTold) {
  writeJpeg(album + "/ONE.JPG", 64, 48, Qt::red);
  addPicture(album + "/ONE.JPG");
  // Row -1 clears the selection.
  main->pics()->setCurrentRow(-1);
  trigger("fullscreen");
  // No view opens, and the user gets exactly one message.
  EXPECT_EQ(main->findChild<FullScreen*>(), nullptr);
  ASSERT_EQ(recording.messages().size(), 1u);
  EXPECT_EQ(recording.messages()[0], "Please select a picture in the list first.");
}

}  // namespace
}  // namespace fotivo::test
