// What the full-screen view shows, driven without a window.
#include <gtest/gtest.h>

#include "media/picture_show.h"

namespace fotivo {
namespace {

using Size = PictureShow::Size;

// Every expected placement below is worked out for this 1920 by 1080 screen.
constexpr Size screen{1920, 1080};

void expectPlaced(const PictureShow& show, PictureShow::Rect expected) {
  const PictureShow::Rect at = show.placement();
  EXPECT_NEAR(at.left, expected.left, 1e-6);
  EXPECT_NEAR(at.top, expected.top, 1e-6);
  EXPECT_NEAR(at.width, expected.width, 1e-6);
  EXPECT_NEAR(at.height, expected.height, 1e-6);
}

TEST(PictureShow, StepsInAlbumOrderAndWrapsAtBothEnds) {
  // With four pictures starting at 2, next goes 3, 0, 1 and previous from there goes 0, 3, 2,
  // wrapping at both ends.
  PictureShow show(4, 2, screen);
  const auto steps = [&](auto step, int times) {
    std::vector<int> seen;
    for (int i = 0; i < times; ++i) {
      (show.*step)();
      seen.push_back(show.shown());
    }
    return seen;
  };
  EXPECT_EQ(steps(&PictureShow::next, 3), (std::vector<int>{3, 0, 1}));
  EXPECT_EQ(steps(&PictureShow::previous, 3), (std::vector<int>{0, 3, 2}));
  show.last();
  EXPECT_EQ(show.shown(), 3);
  show.first();
  EXPECT_EQ(show.shown(), 0);
  // Once the slideshow is on, slide advances one picture.
  show.toggleSlideshow();
  EXPECT_TRUE(show.slideshow());
  show.slide();
  EXPECT_EQ(show.shown(), 1);

  // With a single picture, both steps stay at 0.
  PictureShow alone(1, 0, screen);
  alone.next();
  alone.previous();
  EXPECT_EQ(alone.shown(), 0);
}

TEST(PictureShow, ReadsAheadInTheDirectionOfTheLastStep) {
  // From 0, a backward step to 2 reads 1 ahead, and two forward steps reach 2 and read 0 by
  // wrapping.
  PictureShow show(3, 0, screen);
  EXPECT_EQ(show.ahead(), 1);
  show.previous();  // to 2
  EXPECT_EQ(show.ahead(), 1);
  show.last();
  EXPECT_EQ(show.ahead(), 1);
  show.first();
  EXPECT_EQ(show.ahead(), 1);
  show.next();
  show.next();  // to 2
  EXPECT_EQ(show.ahead(), 0) << "wrapping";
}

TEST(PictureShow, FitsWholeButNeverAboveOneToOne) {
  // The scale is the smaller of the width and height ratios, capped at 1: 6000 by 4000 gives
  // min(0.32, 0.27), so 1620 by 1080 at left 150; 200 by 400 would reach 2.7 but stays at 1,
  // centred at 860, 340.
  const struct {
    Size picture;
    PictureShow::Rect placed;
  } cases[] = {
      {{6000, 4000}, {150, 0, 1620, 1080}},   // landscape, bound by the height
      {{3000, 4000}, {555, 0, 810, 1080}},    // portrait
      {{4000, 1000}, {0, 300, 1920, 480}},    // a panorama, bound by the width
      {{200, 400}, {860, 340, 200, 400}},     // small: one screen dot a picture dot, centred
  };
  for (const auto& c : cases) {
    PictureShow show(1, 0, screen);
    show.setPicture(c.picture);
    SCOPED_TRACE(c.picture.width);
    EXPECT_TRUE(show.fitted());
    expectPlaced(show, c.placed);
  }
}

TEST(PictureShow, ZoomKeepsThePointUnderThePointerAndStaysWithinBounds) {
  PictureShow show(1, 0, screen);
  show.setPicture({6000, 4000});
  const double fit = show.fitScale();
  // The picture's point under the pointer before and after.
  const auto pointUnder = [&](PictureShow::Point at) {
    const PictureShow::Rect r = show.placement();
    return PictureShow::Point{(at.x - r.left) / show.scale(), (at.y - r.top) / show.scale()};
  };
  const PictureShow::Point at{900, 500};
  const PictureShow::Point before = pointUnder(at);
  show.zoomIn(at);
  EXPECT_FALSE(show.fitted());
  EXPECT_NEAR(show.scale(), fit * PictureShow::zoomStep, 1e-9);
  EXPECT_NEAR(pointUnder(at).x, before.x, 1e-6);
  EXPECT_NEAR(pointUnder(at).y, before.y, 1e-6);

  // Forty zooms in stop at largestScale, and sixty zooms out stop at the fitted scale.
  for (int i = 0; i < 40; ++i) show.zoomIn({960, 540});
  EXPECT_EQ(show.scale(), PictureShow::largestScale);
  for (int i = 0; i < 60; ++i) show.zoomOut({0, 0});
  EXPECT_EQ(show.scale(), fit) << "never smaller than fitted";
  EXPECT_TRUE(show.fitted());
  expectPlaced(show, {150, 0, 1620, 1080});

  // A small picture zooms above one to one only when asked.
  show.setPicture({200, 400});
  // A zoom step multiplies the scale by 1.25, so a picture fitted at 1 goes to 1.25 only when
  // zoomed on purpose.
  show.zoomIn({960, 540});
  EXPECT_NEAR(show.scale(), 1.25, 1e-9);
  show.fit();
  EXPECT_EQ(show.scale(), 1.0);
}

TEST(PictureShow, PanningNeverUncoversAnEdgeAndAStepFitsAgain) {
  PictureShow show(2, 0, screen);
  show.setPicture({6000, 4000});
  show.zoomIn({960, 540});
  show.zoomIn({960, 540});  // 2531.25 x 1687.5 on the screen
  // pan shifts the picture from centre by the offsets, but it is clamped so no edge shows: left
  // and top stop at 0, right and bottom at the screen's edge.
  show.pan(100, -50);
  PictureShow::Rect r = show.placement();
  EXPECT_NEAR(r.left, (1920 - r.width) / 2 + 100, 1e-6);
  EXPECT_NEAR(r.top, (1080 - r.height) / 2 - 50, 1e-6);
  show.pan(5000, 5000);
  r = show.placement();
  EXPECT_NEAR(r.left, 0, 1e-6);
  EXPECT_NEAR(r.top, 0, 1e-6);
  show.pan(-9000, -9000);
  r = show.placement();
  EXPECT_NEAR(r.left + r.width, 1920, 1e-6);
  EXPECT_NEAR(r.top + r.height, 1080, 1e-6);

  // Stepping to another picture goes back to fitted.
  show.next();
  EXPECT_TRUE(show.fitted());
  show.setPicture({200, 400});
  show.pan(300, 300);  // a picture smaller than the screen stays centred
  expectPlaced(show, {860, 340, 200, 400});
}

}  // namespace
}  // namespace fotivo
