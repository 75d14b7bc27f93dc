// The grid's geometry in plain numbers: the cells a row holds in a width and how wide each
// is, a cell's height, the thumbnail's size in the screen's dots, and the zoom's steps.
#pragma once

namespace fotivo {

class GridLayout {
 public:
  static constexpr int leastzoom = 96, mostzoom = 512;
  // Points between two thumbnails, and around the name under one.
  static constexpr int gap = 8;

  // zoom: the thumbnail's edge in points, held within leastzoom..mostzoom.
  explicit GridLayout(int zoom = 160) { setzoom(zoom); }
  int zoom() const { return zoom_; }
  void setzoom(int zoom);
  // To the next step of the zoom's steps up or down; false at the end.
  bool zoomin();
  bool zoomout();

  // Cells in a row of width points: as many whole cells as fit, at least one.
  int columns(int width) const;
  // The width of each cell when they share the row's width; never below the zoom.
  int cellwidth(int width) const;
  // A cell's height with a name line of textheight points.
  int cellheight(int textheight) const { return zoom_ + 2 * gap + textheight; }
  // The thumbnail's edge in the screen's dots, on a screen of ratio dots a point.
  int thumbnaildots(double ratio) const;

 private:
  int zoom_ = 160;
};

}  // namespace fotivo
