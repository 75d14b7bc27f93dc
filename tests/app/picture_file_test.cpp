// The program's picture reader and the image box over it, with the sample pictures of every
// format: sizes and pixels upright, colours in sRGB, small renditions, Qt's formats beside
// the picture library's, and files that are no picture or are damaged.
#include "app/picture_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <cstdlib>

#include "app/image_box.h"
#include "tests/support/picture_samples.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

using PictureReaderTest = WidgetTest;

// Parameterised over sample file names, so each format runs as its own test case.
class PictureFileTest : public WidgetTest, public ::testing::WithParamInterface<const char*> {};

// From the file and from its bytes in memory alike.
TEST_P(PictureFileTest, EveryFormatIsReadUprightWholeAndScaled) {
  // The bytes are read once, and the in-memory pass reuses them, so both passes see the same data.
  const std::string bytes = readFile(samplepicture(GetParam()));
  for (const bool inMemory : {false, true}) {
    const std::string what = std::string(GetParam()) + (inMemory ? " in memory" : "");
    PictureFile picture =
        inMemory ? PictureFile::inMemory(bytes) : PictureFile(QString::fromStdString(samplepicture(GetParam())));
    // On failure, the reader's own problem text is printed beside the name.
    ASSERT_TRUE(picture.readable()) << what << ": " << picture.problem().toStdString();
    EXPECT_EQ(picture.size(), QSize(64, 48)) << what;
    // Every sample uses the same pattern check, so any file stored in another orientation must
    // come out upright with the same pixels.
    expectPattern(picture.full(), what);
    // 32 x 24 keeps the 64 x 48 aspect ratio, so the exact size can be required.
    const QImage small = picture.scaled(QSize(32, 24));
    EXPECT_EQ(small.size(), QSize(32, 24)) << what;
    expectPattern(small, what + " scaled");
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, PictureFileTest,
                         ::testing::Values("pattern.jpg", "rot6.jpg", "pattern.png", "pattern.gif", "pattern.bmp",
                                           "pattern.heic", "phone.JPG", "pattern.avif", "rot6.webp",
                                           "pattern16.tif", "rot6.tif", "sample.dng"));

TEST_F(PictureReaderTest, DisplayP3IsShownInSrgb) {
  for (const char* name : {"p3.jpg", "p3-icc.heic", "p3-nclx.avif", "p3.webp", "p3.tif", "p3.png"}) {
    PictureFile picture(QString::fromStdString(samplepicture(name)));
    // Both the full image and a small rendition are checked, with each channel of the centre pixel
    // within 5 of p3InSrgb.
    for (const QImage& image : {picture.full(), picture.scaled(QSize(16, 16))}) {
      ASSERT_FALSE(image.isNull()) << name;
      const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
      EXPECT_NEAR(qRed(centre), p3InSrgb[0], 5) << name;
      EXPECT_NEAR(qGreen(centre), p3InSrgb[1], 5) << name;
      EXPECT_NEAR(qBlue(centre), p3InSrgb[2], 5) << name;
    }
  }
}

TEST_F(PictureReaderTest, TextIsNoPictureAndADamagedPictureTellsWhy) {
  // A text file with a picture's extension is recognised as no picture at all, whether it comes
  // from a file or from memory.
  const PictureFile text(QString::fromStdString(samplepicture("text.HEIC")));
  EXPECT_FALSE(text.isPicture());
  EXPECT_FALSE(text.readable());
  const std::string words = readFile(samplepicture("text.HEIC"));
  EXPECT_FALSE(PictureFile::inMemory(words).isPicture());

  const std::string heic = readFile(samplepicture("pattern.heic"));
  // Only the first 40 bytes of a real HEIC are kept. Enough survives for the file to count as a
  // picture, but not to read it, so problem() must explain why.
  writeFile(path("CUT.HEIC"), heic.substr(0, 40));
  const PictureFile cut(QString::fromStdString(path("CUT.HEIC")));
  EXPECT_TRUE(cut.isPicture());
  EXPECT_FALSE(cut.readable());
  EXPECT_FALSE(cut.problem().isEmpty());
}

// The viewer's image box shows, fits, prints and writes a HEIC upright.
TEST_F(PictureReaderTest, ImageBoxShowsPrintsAndWritesAHeic) {
  ImageBox box;
  // A 32 x 32 box fits the 64 x 48 picture to 32 x 24, keeping its ratio.
  box.resize(32, 32);
  ASSERT_TRUE(box.setImageFile(QString::fromStdString(samplepicture("pattern.heic"))));
  EXPECT_EQ(box.ImageWidth(), 64);
  EXPECT_EQ(box.ImageHeight(), 48);
  const QImage fitted = box.CurrentPicture();
  EXPECT_EQ(fitted.size(), QSize(32, 24));
  expectPattern(fitted, "fitted");

  QImage page(100, 100, QImage::Format_RGB32);
  page.fill(Qt::black);
  // Printing places the picture at its full 64 x 48 size, offset by the print left and top, so the
  // pattern is checked in that rectangle of the black page.
  box.setPrintLeft(10);
  box.setPrintTop(20);
  ASSERT_TRUE(box.PrintToDevice(&page));
  expectPattern(page.copy(10, 20, 64, 48), "printed");

  ASSERT_TRUE(box.SaveAsJpeg(QString::fromStdString(path("SAVED.JPG"))));
  expectPattern(QImage(QString::fromStdString(path("SAVED.JPG"))), "written");
}

}  // namespace
}  // namespace fotivo::test
