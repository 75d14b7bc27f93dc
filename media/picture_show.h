// What the full-screen view shows, without a window: which picture of the album (stepping in
// album order, wrapping at the ends), at what scale and where on the screen (fitted, zoomed
// around a point, panned), and whether the slideshow runs. Sizes and points are in screen
// dots (device pixels) and picture dots.
#pragma once

namespace fotivo {

class PictureShow {
 public:
  struct Size {
    double width = 0, height = 0;
  };
  struct Point {
    double x = 0, y = 0;
  };
  struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
  };

  static constexpr int slideMilliseconds = 5000;
  static constexpr double zoomStep = 1.25;
  static constexpr double largestScale = 16.0;  // screen dots to a picture dot

  // count pictures (1 or more), the shown one first (counted from 0).
  PictureShow(int count, int shown, Size screen);

  int count() const { return count_; }
  int shown() const { return shown_; }
  // The picture to read ahead: the one after the shown one in the direction of the last step.
  int ahead() const;

  // Each step shows its picture fitted.
  void next();
  void previous();
  void first();
  void last();

  // The shown picture's size (upright); it is shown fitted.
  void setPicture(Size whole);
  void setScreen(Size screen);

  // Fitted: the whole picture on the screen, never larger than one screen dot a picture dot.
  void fit();
  bool fitted() const { return fitted_; }
  double scale() const { return scale_; }
  double fitScale() const;
  // Zoom by a step around a point of the screen, which keeps the picture's point under it.
  void zoomIn(Point at);
  void zoomOut(Point at);
  void pan(double dx, double dy);
  // Where the picture lies on the screen; it may reach beyond it when zoomed.
  Rect placement() const;

  bool slideshow() const { return slideshow_; }
  void toggleSlideshow() { slideshow_ = !slideshow_; }
  // The slideshow's next picture.
  void slide() { next(); }

 private:
  void step(int to, int direction);
  void zoomTo(double scale, Point at);
  void keepOnScreen();

  int count_, shown_;
  int direction_ = 1;
  Size screen_, picture_;
  double scale_ = 1;
  Point centre_;  // the picture's point at the screen's centre
  bool fitted_ = true;
  bool slideshow_ = false;
};

}  // namespace fotivo
