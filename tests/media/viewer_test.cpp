// The viewer: loading, zoom, clipboard copy through the shown and the hidden viewer, printing.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtTest/QTest>
#include <cstdlib>

#include "app/image_box.h"
#include "media/print_picture.h"
#include "media/viewpix.h"
#include "tests/media/media_test.h"
#include "tests/media/pdf_placement.h"
#include "tests/support/control_places.h"

namespace fotivo::test {
namespace {

// viewer() returns null once no Viewpix child is left, which is how the first viewer test knows
// that closing ended it.
class ViewerTest : public MediaTest {
 protected:
  Viewpix* viewer() const { return main->findChild<Viewpix*>(); }
};

// left is (pageWidth − width·scale) / 2 and top is (pageHeight − height·scale) / 2. For example,
// (2400 − 640) / 2 = 880, and at scale 0.5 (2400 − 320) / 2 = 1040. With 641 × 481 the halves
// 879.5 and 1334.5 round up to 880 and 1335. (600 − 40000) / 2 = −19700 needs more than 16 bits.
TEST(PrintPosition, CentresTheScaledImageOnThePage) {
  const struct {
    int pageWidth, pageHeight;
    int width, height;
    float scale;
    int left, top;
  } cases[] = {
      {2400, 3150, 640, 480, 1.0f, 880, 1335},
      {2400, 3150, 640, 480, 0.5f, 1040, 1455},
      {2400, 3150, 641, 481, 1.0f, 880, 1335},    // halves round to the nearest dot
      {600, 400, 1000, 500, 1.0f, -200, -50},      // larger than the page: overhangs evenly
      {600, 400, 40000, 2000, 1.0f, -19700, -800}, // wider than 16 bits count
  };
  for (const auto& c : cases) {
    const PrintPosition at = centredposition(c.pageWidth, c.pageHeight, c.width, c.height, c.scale);
    EXPECT_EQ(at.left, c.left) << c.width << " x " << c.height << " at " << c.scale;
    EXPECT_EQ(at.top, c.top) << c.width << " x " << c.height << " at " << c.scale;
  }
}

// Only the JPEG with the same base name is written. The native name is what gets added, and the
// viewer must show, title and load the JPEG instead.
TEST_F(ViewerTest, NativePictureIsShownThroughItsJpegCopy) {
  const std::string native = album + "/CAM 0001.TQN", jpeg = album + "/CAM 0001.JPG";
  writeJpeg(jpeg, 64, 48, Qt::red);
  select(addPicture(native));
  recording.onModal([&](QDialog& dialog) {
    auto& shown = static_cast<Viewpix&>(dialog);
    EXPECT_EQ(shown.windowTitle(), QString::fromStdString("View .." + jpeg));
    EXPECT_EQ(shown.Gvbox1()->ImageFile(), QString::fromStdString(jpeg));
    EXPECT_EQ(shown.Gvbox1()->ImageWidth(), 64);
    EXPECT_EQ(shown.Gvbox1()->Zoom(), 1.0f);
    // Ctrl shortcuts reach only the active window, so the dialog is made active before the key
    // clicks.
    QApplication::setActiveWindow(&shown);
    QTest::keyClick(&shown, Qt::Key_I, Qt::ControlModifier);
    // One step in from 1 gives 1.33; the two steps out that follow end at 0.67.
    EXPECT_FLOAT_EQ(shown.Gvbox1()->Zoom(), 1.33f);
    QTest::keyClick(&shown, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&shown, Qt::Key_O, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(shown.Gvbox1()->Zoom(), 0.67f);
    shown.close();
  });
  trigger("viewprintpix");
  EXPECT_TRUE(recording.modals.empty());
  EXPECT_EQ(viewer(), nullptr) << "closing the viewer ends it";
}

// A 400 × 200 picture opens at zoom 0.33 in the viewer.
TEST_F(ViewerTest, CopiesTheWholePictureAndLeavesTheZoomSmallest) {
  // Left half red, right half blue: a cropped copy would lose one of them.
  const std::string file = album + "/HALVES.JPG";
  QImage halves(400, 200, QImage::Format_RGB32);
  halves.fill(Qt::red);
  for (int y = 0; y < 200; ++y)
    for (int x = 200; x < 400; ++x) halves.setPixelColor(x, y, Qt::blue);
  ASSERT_TRUE(halves.save(QString::fromStdString(file), "JPEG"));
  select(addPicture(file));

  // Copying from the main window loads a viewer that stays hidden and remains a child afterwards.
  trigger("cpytoclip");
  ASSERT_NE(viewer(), nullptr);
  EXPECT_FALSE(viewer()->isVisible()) << "the main window copies through the hidden viewer";
  EXPECT_EQ(viewer()->Gvbox1()->Zoom(), 0.33f);
  const QImage copied = QApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  // The whole picture keeps the 2:1 shape. The dots a tenth in from each side must still be the
  // red and the blue half.
  EXPECT_NEAR(double(copied.width()) / copied.height(), 2.0, 0.02);
  EXPECT_GT(QColor(copied.pixel(copied.width() / 10, copied.height() / 2)).red(), 200);
  EXPECT_GT(QColor(copied.pixel(copied.width() * 9 / 10, copied.height() / 2)).blue(), 200);

  // Viewing right after the copy opens the loaded viewer at its zoom; copying from the
  // viewer itself leaves the zoom smallest too.
  recording.onModal([&](QDialog& dialog) {
    auto& shown = static_cast<Viewpix&>(dialog);
    EXPECT_EQ(shown.Gvbox1()->Zoom(), 0.33f);
    shown.item("zoomin")->trigger();
    // Clearing first means the non-null image below can only come from this copy, and the zoom is
    // back to 0.33 despite the zoom-in before it.
    QApplication::clipboard()->clear();
    shown.item("Cpytoclip")->trigger();
    EXPECT_EQ(shown.Gvbox1()->Zoom(), 0.33f);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    shown.close();
  });
  trigger("viewprintpix");
}

// A picture zoomed beyond the box can be moved to every corner, by the arrow keys, by dragging
// and by the scroll bars; the box keeps its place and size.
TEST_F(ViewerTest, AZoomedPictureMovesSoEveryPartCanBeSeen) {
  // Four quarters: red, green / blue, yellow.
  const std::string file = album + "/QUARTERS.JPG";
  QImage quarters(400, 300, QImage::Format_RGB32);
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) quarters.setPixelColor(x, y, colours[(y / 150) * 2 + x / 200]);
  ASSERT_TRUE(quarters.save(QString::fromStdString(file), "JPEG", 95));
  select(addPicture(file));
  recording.onModal([&](QDialog& dialog) {
    auto& shown = static_cast<Viewpix&>(dialog);
    ImageBox* box = shown.Gvbox1();
    const QRect place = box->geometry();
    // Twelve steps in reach 4.0, while the box itself keeps its geometry.
    for (int step = 0; step < 12; ++step) shown.zoomin();
    ASSERT_EQ(box->Zoom(), 4.0f);
    EXPECT_EQ(box->geometry(), place);
    // The colour at the middle of what the box shows.
    const auto middle = [box] {
      // grab paints the box as it is shown, so the middle dot is whatever part of the picture lies
      // in view.
      const QImage seen = box->grab().toImage();
      return QColor(seen.pixel(seen.width() / 2, seen.height() / 2));
    };
    // Each channel may differ by up to 60, to allow for JPEG loss and scaling.
    const auto near = [](QColor seen, QColor wanted) {
      return std::abs(seen.red() - wanted.red()) < 60 && std::abs(seen.green() - wanted.green()) < 60 &&
             std::abs(seen.blue() - wanted.blue()) < 60;
    };
    box->setFocus();
    // Two hundred presses each way is far more than is needed to reach the top-left corner, where
    // the middle of the view is red.
    for (int k = 0; k < 200; ++k) {
      QTest::keyClick(box, Qt::Key_Left);
      QTest::keyClick(box, Qt::Key_Up);
    }
    EXPECT_TRUE(near(middle(), Qt::red)) << middle().name().toStdString();
    for (int k = 0; k < 200; ++k) {
      QTest::keyClick(box, Qt::Key_Right);
      QTest::keyClick(box, Qt::Key_Down);
    }
    EXPECT_TRUE(near(middle(), Qt::yellow)) << middle().name().toStdString();
    // Dragging the picture to the right shows its left side again.
    QWidget* surface = box->findChild<QWidget*>("qt_scrollarea_viewport");
    ASSERT_NE(surface, nullptr);
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(10, 10));
    // Each move carries the held left button in its buttons, as a drag does. The last move is at
    // 1390, about 1380 dots right of the press, which brings the left side back while the view
    // stays at the bottom, hence blue.
    for (int x = 30; x <= 1400; x += 20) {
      QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), surface->mapToGlobal(QPointF(x, 10)), Qt::NoButton,
                       Qt::LeftButton, {});
      QApplication::sendEvent(surface, &move);
    }
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(1400, 10));
    EXPECT_TRUE(near(middle(), Qt::blue)) << middle().name().toStdString();
    // Zooming back out to where it fits leaves nothing to move.
    for (int step = 0; step < 12; ++step) shown.Zoomout();
    EXPECT_EQ(box->geometry(), place);
    const QImage fitted = box->grab().toImage();
    // Once fitted, the points 20 dots up-left and down-right of the middle show the red and the
    // yellow quarters.
    EXPECT_TRUE(near(QColor(fitted.pixel(fitted.width() / 2 - 20, fitted.height() / 2 - 20)), Qt::red));
    EXPECT_TRUE(near(QColor(fitted.pixel(fitted.width() / 2 + 20, fitted.height() / 2 + 20)), Qt::yellow));
    shown.close();
  });
  trigger("viewprintpix");
}

// Three attempts are made. Viewing with no current row gives "select a picture", copying the
// unreadable file names it, and viewing it gives a third message. The clipboard text "kept" shows
// the failed copy left the clipboard alone.
TEST_F(ViewerTest, NothingSelectedOrUnreadableIsToldAndNothingIsShown) {
  writeFile(album + "/BROKEN.JPG", "not a picture");
  addPicture(album + "/BROKEN.JPG");
  main->pics()->setCurrentRow(-1);
  trigger("viewprintpix");
  select(1);
  QApplication::clipboard()->setText("kept");
  trigger("cpytoclip");
  trigger("viewprintpix");
  const std::vector<QString> told = recording.messages();
  ASSERT_EQ(told.size(), 3u);
  EXPECT_TRUE(told[0].contains("select a picture"));
  EXPECT_TRUE(told[1].contains("BROKEN.JPG") && told[1].contains("cannot be read"));
  EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

// A panorama wider than 16 bits can count is centred by its whole width too.
TEST_F(ViewerTest, PrintsCentredOneDotToOneDot) {
  // Without a printer the user is offered a PDF file instead.
  setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
  unsetenv("PRINTER");
  unsetenv("LPDEST");
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer is set up here";
  // PDF measures in points, 72 to the inch, so one dot at this resolution is 72 / dots points. At
  // 1200 dots per inch, 640 dots would be 38.4 points.
  const int dots = QPrinter().resolution();
  const QSize sizes[] = {{640, 480}, {40000, 2000}};
  for (const QSize size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    const std::string file = album + "/PRINT" + std::to_string(size.width()) + ".JPG";
    writeJpeg(file, size.width(), size.height(), Qt::darkGreen);
    const QString pdf = QString::fromStdString(path("print" + std::to_string(size.width()) + ".pdf"));
    select(addPicture(file));
    // The prepared answer Yes and the picked file take the PDF route that is offered when no
    // printer is found.
    recording.answer(ModalSeam::Answer::Yes);
    recording.pickFile(pdf);
    recording.onModal([&](QDialog& dialog) {
      auto& shown = static_cast<Viewpix&>(dialog);
      shown.item("zoomin")->trigger();  // the display zoom plays no part in the printout
      shown.item("printpix")->trigger();
      shown.close();
    });
    // Counting before the trigger lets the check below require exactly one new message.
    const std::size_t told = recording.messages().size();
    trigger("viewprintpix");

    ASSERT_EQ(recording.messages().size(), told + 1);
    EXPECT_TRUE(recording.messages().back().contains("No printer"));
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const std::optional<Placement> placed = imageplacement(printed.readAll());
    ASSERT_TRUE(placed.has_value());
    const double pointsPerDot = 72.0 / dots;
    EXPECT_NEAR(placed->image.width(), size.width() * pointsPerDot, 0.01);
    EXPECT_NEAR(placed->image.height(), size.height() * pointsPerDot, 0.01);
    // Centred on the page up to the difference of its margins.
    EXPECT_NEAR(placed->image.left() - placed->page.left(), placed->page.right() - placed->image.right(), 2.0);
    EXPECT_NEAR(placed->image.top() - placed->page.top(), placed->page.bottom() - placed->image.bottom(), 2.0);
  }
}

TEST_F(ViewerTest, AFailedPrintIsTold) {
  const std::string file = album + "/PRINT.JPG";
  writeJpeg(file, 64, 48, Qt::darkGreen);
  // The viewer is loaded without being shown, and printOn is called directly on a PDF printer
  // whose folder does not exist.
  Viewpix& shown = viewpix(*main);
  ASSERT_TRUE(shown.Load(QString::fromStdString(file)));
  QPrinter unwritable;
  unwritable.setOutputFormat(QPrinter::PdfFormat);
  unwritable.setOutputFileName(QString::fromStdString(path("no such dir/out.pdf")));
  // Besides returning false, the failure must be told once.
  EXPECT_FALSE(shown.printOn(unwritable));
  ASSERT_EQ(recording.messages().size(), 1u);
  EXPECT_TRUE(recording.messages()[0].contains("could not be printed"));
}

TEST_F(ViewerTest, TheImageBoxLiesWhereTheWindowWasDrawn) {
  const Viewpix& shown = viewpix(*main);
  EXPECT_EQ(shown.size(), QSize(454, 343));
  const std::vector<ShownPlace> drawn = {
      {"QMenuBar", {0, 0, 454, 19}}, {"QWidget", {0, 19, 454, 324}}, {"fotivo::ImageBox", {3, 0, 446, 319}}};
  EXPECT_EQ(controlPlaces(shown), drawn);
}

}  // namespace
}  // namespace fotivo::test
