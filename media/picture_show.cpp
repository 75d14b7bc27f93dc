/*
 * Keeps the full-screen view's state as plain numbers: the shown picture, the scale in screen dots
 * per picture dot, and the picture point at the screen's centre. Steps and setPicture refit. Zooms
 * and pans move the centre, and keepOnScreen then clamps it. placement turns this state into a
 * screen rectangle.
 */
#include "media/picture_show.h"

#include <algorithm>

namespace fotivo {

PictureShow::PictureShow(int count, int shown, Size screen)
    : count_(std::max(count, 1)), shown_(std::clamp(shown, 0, std::max(count, 1) - 1)), screen_(screen) {}

// Wraps both ways: with 5 pictures, shown 4 and direction 1 give 0, while shown 0 and direction -1
// give 4.
int PictureShow::ahead() const { return (shown_ + direction_ + count_) % count_; }

void PictureShow::step(int to, int direction) {
  // The double modulo lets a negative index wrap: previous from 0 of 3 gives (-1 % 3 + 3) % 3 = 2.
  shown_ = (to % count_ + count_) % count_;
  direction_ = direction;
  fit();
}

void PictureShow::next() { step(shown_ + 1, 1); }
void PictureShow::previous() { step(shown_ - 1, -1); }
void PictureShow::first() { step(0, 1); }
void PictureShow::last() { step(count_ - 1, -1); }

void PictureShow::setPicture(Size whole) {
  picture_ = whole;
  fit();
}

void PictureShow::setScreen(Size screen) {
  screen_ = screen;
  if (fitted_) fit();
  else keepOnScreen();
}

double PictureShow::fitScale() const {
  if (picture_.width <= 0 || picture_.height <= 0) return 1;
  // For example, 4000 x 3000 on 1920 x 1080 gives min(1, 0.48, 0.36) = 0.36, while a picture
  // smaller than the screen keeps 1.
  return std::min({1.0, screen_.width / picture_.width, screen_.height / picture_.height});
}

void PictureShow::fit() {
  scale_ = fitScale();
  centre_ = {picture_.width / 2, picture_.height / 2};
  fitted_ = true;
}

void PictureShow::zoomTo(double scale, Point at) {
  // fitScale is at most 1, so the range runs from fitScale to 16; zooming out past the fit lands
  // exactly on it and marks the view fitted again.
  scale = std::clamp(scale, fitScale(), std::max(fitScale(), largestScale));
  // The picture's point under at stays there.
  const Point under{centre_.x + (at.x - screen_.width / 2) / scale_, centre_.y + (at.y - screen_.height / 2) / scale_};
  scale_ = scale;
  centre_ = {under.x - (at.x - screen_.width / 2) / scale_, under.y - (at.y - screen_.height / 2) / scale_};
  fitted_ = scale_ == fitScale();
  keepOnScreen();
}

void PictureShow::zoomIn(Point at) { zoomTo(scale_ * zoomStep, at); }
void PictureShow::zoomOut(Point at) { zoomTo(scale_ / zoomStep, at); }

void PictureShow::pan(double dx, double dy) {
  // Dragged screen dots become picture dots by dividing by the scale, and the centre moves against
  // the drag.
  centre_ = {centre_.x - dx / scale_, centre_.y - dy / scale_};
  keepOnScreen();
}

// A side that fits the screen stays centred; a larger one never leaves an edge of the screen
// uncovered.
void PictureShow::keepOnScreen() {
  const auto along = [this](double picture, double screen, double centre) {
    const double half = screen / 2 / scale_;
    return picture * scale_ <= screen ? picture / 2 : std::clamp(centre, half, picture - half);
  };
  centre_ = {along(picture_.width, screen_.width, centre_.x), along(picture_.height, screen_.height, centre_.y)};
}

PictureShow::Rect PictureShow::placement() const {
  return {screen_.width / 2 - centre_.x * scale_, screen_.height / 2 - centre_.y * scale_, picture_.width * scale_,
          picture_.height * scale_};
}

}  // namespace fotivo
