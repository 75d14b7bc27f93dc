// The program's style: the menu bar's overflow picture is its own, everything else the base
// style's.
#include <gtest/gtest.h>

#include <QImage>

#include "app/program_style.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

TEST(ProgramStyle, DrawsTheOverflowPictureAndLeavesTheRestToTheBaseStyle) {
  application();
  ProgramStyle style;
  const QIcon overflow = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  const QImage picture = overflow.pixmap(16).toImage();
  int drawn = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) drawn += qAlpha(picture.pixel(x, y)) > 128 ? 1 : 0;
  EXPECT_GT(drawn, 10);
  EXPECT_LT(drawn, 16 * 16 / 2);
  EXPECT_FALSE(style.standardIcon(QStyle::SP_MessageBoxWarning).isNull());
  EXPECT_EQ(style.pixelMetric(QStyle::PM_ScrollBarExtent), style.baseStyle()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

}  // namespace
}  // namespace fotivo::test
