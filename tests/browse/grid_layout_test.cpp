#include <gtest/gtest.h>

#include "browse/grid_layout.h"

namespace fotivo {
namespace {

TEST(GridLayoutTest, RowsHoldTheWholeCellsTheirWidthHasRoomFor) {
  const struct {
    int zoom, width, columns, cellwidth;
  } cases[] = {
      {96, 1040, 10, 104},   // exactly ten cells of 96 and their gaps
      {96, 1039, 9, 115},    // a point less: nine share the row
      {160, 1000, 5, 200},
      {256, 1600, 6, 266},
      {512, 520, 1, 520},
      {512, 300, 1, 520},    // narrower than one cell: one, at its full size
      {90, 1040, 10, 104},   // below the least zoom: held at 96
      {600, 1100, 2, 550},   // above the most: held at 512
  };
  for (const auto& c : cases) {
    const GridLayout layout(c.zoom);
    EXPECT_EQ(layout.columns(c.width), c.columns) << c.zoom << " in " << c.width;
    EXPECT_EQ(layout.cellwidth(c.width), c.cellwidth) << c.zoom << " in " << c.width;
  }
  EXPECT_EQ(GridLayout(160).cellheight(17), 160 + 16 + 17);
}

TEST(GridLayoutTest, ThumbnailsTakeTheScreensDots) {
  const struct {
    int zoom;
    double ratio;
    int dots;
  } cases[] = {{96, 1.0, 96}, {256, 1.0, 256}, {256, 2.0, 512}, {160, 1.5, 240}, {512, 2.0, 1024}, {96, 1.25, 120}};
  for (const auto& c : cases) EXPECT_EQ(GridLayout(c.zoom).thumbnaildots(c.ratio), c.dots) << c.zoom << " x" << c.ratio;
}

TEST(GridLayoutTest, ZoomStepsRunFromTheLeastToTheMost) {
  GridLayout layout(96);
  EXPECT_FALSE(layout.zoomout());
  std::vector<int> up;
  while (layout.zoomin()) up.push_back(layout.zoom());
  EXPECT_EQ(up, (std::vector<int>{128, 160, 192, 256, 320, 384, 448, 512}));
  GridLayout between(200);  // the slider's zoom between two steps
  ASSERT_TRUE(between.zoomout());
  EXPECT_EQ(between.zoom(), 192);
  between.setzoom(200);
  ASSERT_TRUE(between.zoomin());
  EXPECT_EQ(between.zoom(), 256);
}

}  // namespace
}  // namespace fotivo
