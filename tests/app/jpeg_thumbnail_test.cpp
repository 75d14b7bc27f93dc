// Small renditions of JPEG files from the fast decoder look like those of the general image
// reader, and files it does not serve are left to that reader.
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "app/image_box.h"
#include "app/jpeg_thumbnail.h"
#include "app/mapped_file.h"
#include "tests/support/exif_orientation.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

// The fast decoder over a file's bytes, as the picture reader maps them.
std::optional<QSize> sizeOf(const QString& file) {
  const MappedFile mapped(file, false);
  return uprightjpegsize(mapped.data(), mapped.size());
}

QImage thumbnailOf(const QString& file, QSize fitted) {
  const MappedFile mapped(file);
  return uprightjpegthumbnail(mapped.data(), mapped.size(), fitted);
}

class JpegThumbnailTest : public WidgetTest {
 protected:
  // A picture with detail everywhere: a colour gradient under circles and fine stripes.
  QString picture(const char* name, int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(0.5, QColor(230, 120, 40));
    gradient.setColorAt(1, Qt::green);
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 40; ++i) {
      painter.setBrush(QColor::fromHsv(i * 9 % 360, 200, 255));
      painter.drawEllipse(QPoint(width * (i * 37 % 100) / 100, height * (i * 61 % 100) / 100), width / 12, height / 10);
    }
    painter.setPen(Qt::black);
    for (int x = 0; x < width; x += 7) painter.drawLine(x, height * 2 / 3, x, height);
    painter.end();
    const QString file = QString::fromStdString(path(name));
    EXPECT_TRUE(image.convertToFormat(format).save(file, "JPEG", 90));
    return file;
  }

  // What the general image reader gives for the same rendition.
  static QImage readerThumbnail(const QString& file, QSize fitted) {
    QImageReader reader(file);
    reader.setScaledSize(fitted);
    QImage image = reader.read();
    if (image.size() != fitted) image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(JpegThumbnailTest, LooksLikeTheGeneralReadersRendition) {
  struct Case {
    int width, height;
    QSize fitted;
    QImage::Format format;
  };
  // The import preview's 99 x 66 of a camera picture, sizes that leave a partial block,
  // a rendition larger than an eighth, and a grey picture.
  const Case cases[] = {{3000, 2000, {99, 66}, QImage::Format_RGB32},
                        {1001, 667, {99, 66}, QImage::Format_RGB32},
                        {640, 480, {200, 150}, QImage::Format_RGB32},
                        {1200, 800, {99, 66}, QImage::Format_Grayscale8}};
  for (const Case& c : cases) {
    const QString file = picture("DETAIL.JPG", c.width, c.height, c.format);
    const QImage fast = thumbnailOf(file, c.fitted);
    const QImage general = readerThumbnail(file, c.fitted);
    ASSERT_EQ(fast.size(), c.fitted) << c.width << "x" << c.height;
    ASSERT_EQ(general.size(), c.fitted);
    double total = 0;
    int worst = 0;
    for (int y = 0; y < fast.height(); ++y) {
      for (int x = 0; x < fast.width(); ++x) {
        const QRgb a = fast.pixel(x, y), b = general.pixel(x, y);
        for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
          total += std::abs(d);
          worst = std::max(worst, std::abs(d));
        }
      }
    }
    // Within a small tolerance of the general reader: a few levels on average, and no dot far
    // off (fine stripes fall a little differently between the two scalings).
    const double mean = total / (3.0 * fast.width() * fast.height());
    EXPECT_LT(mean, 4.0) << c.width << "x" << c.height;
    EXPECT_LT(worst, 48) << c.width << "x" << c.height;
  }
}

TEST_F(JpegThumbnailTest, ATurnedOrBrokenFileIsLeftToTheGeneralReader) {
  const QString upright = picture("UPRIGHT.JPG", 400, 200);
  insertOrientation(upright.toStdString(), 1);
  EXPECT_EQ(sizeOf(upright), QSize(400, 200));

  const QString turned = picture("TURNED.JPG", 400, 200);
  insertOrientation(turned.toStdString(), 6);
  EXPECT_FALSE(sizeOf(turned).has_value());
  EXPECT_TRUE(thumbnailOf(turned, {50, 100}).isNull());
  ImageBox box;
  box.resize(100, 100);
  ASSERT_TRUE(box.setImageFile(turned));
  EXPECT_EQ(box.ImageWidth(), 200);
  EXPECT_EQ(box.ImageHeight(), 400);
  EXPECT_EQ(box.CurrentPicture().size(), QSize(50, 100));

  writeFile(path("BROKEN.JPG"), "\xFF\xD8\xFF not really");
  EXPECT_FALSE(sizeOf(QString::fromStdString(path("BROKEN.JPG"))).has_value());
  EXPECT_TRUE(thumbnailOf(QString::fromStdString(path("BROKEN.JPG")), {10, 10}).isNull());
  EXPECT_FALSE(sizeOf(QString::fromStdString(path("MISSING.JPG"))).has_value());
}

}  // namespace
}  // namespace fotivo::test
