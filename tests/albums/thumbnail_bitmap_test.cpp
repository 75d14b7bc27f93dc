// Thumbnail bitmaps read in one go: the same picture as the general reader gives, fitted into a
// box, and nothing for files that are not plain 24-bit bitmaps.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "albums/thumbnail_bitmap.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

const QSize unbounded(8192, 8192);

class ThumbnailBitmapTest : public WidgetTest {
 protected:
  // A picture with a different colour in every dot, so that a row or channel out of place shows.
  static QImage pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) * 13 % 256));
    return image;
  }
  std::string bmpBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return bytes.toStdString();
  }
};

// Pictures that fit the box, up to its very size, are taken whole.
TEST_F(ThumbnailBitmapTest, ReadsWhatTheGeneralReaderReads) {
  for (const QSize size : {QSize(100, 66), QSize(3, 2), QSize(1, 1), QSize(93, 70)}) {
    writeFile(libraryDir() / "P.THB", bmpBytes(pattern(size.width(), size.height())));
    const QImage plain = readplainbitmap(path("P.THB"), QSize(100, 70));
    const QImage general(QString::fromStdString(path("P.THB")), "BMP");
    ASSERT_FALSE(plain.isNull()) << size.width() << "x" << size.height();
    EXPECT_EQ(plain.format(), general.format());
    EXPECT_EQ(plain, general) << size.width() << "x" << size.height();
  }
}

TEST_F(ThumbnailBitmapTest, ReadsRowsStoredFromTheTop) {
  const QImage picture = pattern(5, 3);
  std::string bytes = bmpBytes(picture);
  const std::size_t offset = 54, stride = 16;
  std::string flipped = bytes.substr(0, offset);
  for (int row = 2; row >= 0; --row) flipped += bytes.substr(offset + row * stride, stride);
  const std::int32_t height = -3;
  flipped.replace(22, 4, reinterpret_cast<const char*>(&height), 4);
  writeFile(libraryDir() / "TOP.THB", flipped);
  EXPECT_EQ(readplainbitmap(path("TOP.THB"), unbounded), picture);
}

// A larger picture comes scaled down whole with its aspect ratio, however thin it is.
TEST_F(ThumbnailBitmapTest, ScalesALargerPictureIntoTheBox) {
  const std::pair<QSize, QSize> fits[] = {
      {{100, 75}, {92, 69}}, {{75, 100}, {69, 92}}, {{300, 1}, {92, 1}}, {{1, 300}, {1, 92}}, {{8192, 3}, {92, 1}},
  };
  for (const auto& [size, scaled] : fits) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(10, 120, 230));
    writeFile(libraryDir() / "P.THB", bmpBytes(picture));
    const QImage plain = readplainbitmap(path("P.THB"), QSize(92, 92));
    EXPECT_EQ(plain.size(), scaled) << size.width() << "x" << size.height();
    EXPECT_EQ(plain.pixel(scaled.width() - 1, scaled.height() - 1), picture.pixel(0, 0));
  }
}

TEST_F(ThumbnailBitmapTest, LeavesOtherFilesToTheGeneralReader) {
  QImage indexed = pattern(8, 8).convertToFormat(QImage::Format_Indexed8);
  const std::string whole = bmpBytes(pattern(10, 10));
  const std::pair<const char*, std::string> files[] = {
      {"indexed colours", bmpBytes(indexed)},
      {"cut short", whole.substr(0, whole.size() - 1)},
      {"only a header", whole.substr(0, 54)},
      {"not a bitmap", "GIF89a" + std::string(100, '\0')},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : files) {
    writeFile(libraryDir() / "X.THB", bytes);
    EXPECT_TRUE(readplainbitmap(path("X.THB"), unbounded).isNull()) << what;
  }
  EXPECT_TRUE(readplainbitmap(path("MISSING.THB"), unbounded).isNull());
}

}  // namespace
}  // namespace fotivo::test
