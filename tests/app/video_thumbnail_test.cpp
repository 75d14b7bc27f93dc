// A clip's thumbnail: its frame fitted into the box with the play mark and the duration, a
// live picture's still with the live mark, and a placeholder that says why for a clip that
// shows no frame.
#include <QColor>
#include <QImage>
#include <cstdlib>

#include "app/video_thumbnail.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

// Points in the rectangle (in fractions of the picture) that are nearly white.
int whitein(const QImage& image, double left, double top, double right, double bottom) {
  int count = 0;
  for (int y = int(top * image.height()); y < int(bottom * image.height()); ++y)
    for (int x = int(left * image.width()); x < int(right * image.width()); ++x)
      count += QColor(image.pixel(x, y)).lightness() > 200;
  return count;
}

class VideoThumbnailTest : public WidgetTest {};

TEST_F(VideoThumbnailTest, MarksAreDrawnWhereTheyBelongAndNowhereElse) {
  QImage black(160, 120, QImage::Format_RGB32);
  black.fill(Qt::black);
  const QImage played = playmarked(black, 75'000);
  EXPECT_EQ(played.size(), black.size());
  EXPECT_GT(whitein(played, 0.45, 0.45, 0.55, 0.55), 20);  // the play mark's triangle
  EXPECT_GT(whitein(played, 0.6, 0.75, 1, 1), 20);         // "1:15"
  EXPECT_EQ(whitein(played, 0, 0, 0.3, 0.3), 0);

  const QImage live = livemarked(black);
  EXPECT_GT(whitein(live, 0, 0, 0.5, 0.3), 20);
  EXPECT_EQ(whitein(live, 0.3, 0.4, 1, 1), 0);
}

TEST_F(VideoThumbnailTest, AClipShowsItsFrameFittedIntoTheBoxAndABadOneSaysWhy) {
  const std::string clip = path("clip.mp4");
  ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i testsrc=size=320x180:rate=30:duration=2 -c:v libx264 "
                         "-pix_fmt yuv420p " + clip + " >/dev/null 2>&1").c_str()),
            0);
  std::string failure;
  const QImage thumbnail = videothumbnail(clip, QSize(96, 96), failure);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(thumbnail.size(), QSize(96, 54));
  // The test pattern's colours, not a uniform picture.
  EXPECT_NE(thumbnail.pixel(5, 5), thumbnail.pixel(90, 5));

  writeFile(path("text.mp4"), "not a clip\n");
  const QImage placeholder = videothumbnail(path("text.mp4"), QSize(96, 64), failure);
  EXPECT_NE(failure, "");
  EXPECT_EQ(placeholder.size(), QSize(96, 64));
}

}  // namespace
}  // namespace fotivo::test
