#include "app/tree_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

#include "app/drawn_icon.h"

namespace fotivo {
namespace {

// Drawn on a 16-dot grid, shown at the tree's 12 dots.
constexpr int side = 12;
const QColor outline(120, 90, 20);

QPainterPath polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  path.closeSubpath();
  return path;
}

// A folder seen from the front: its tab and body, closed and filled.
void closedFolder(QPainter& p) {
  p.setBrush(QColor(226, 180, 70));
  p.drawPath(polygon({{1.5, 3.5}, {6.5, 3.5}, {8, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
  p.setBrush(QColor(245, 205, 100));
  p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

// The same folder opened: its dark inside shows, a white sheet stands in it and the front
// flap leans forward.
void openFolder(QPainter& p) {
  p.setBrush(QColor(170, 125, 35));
  p.drawPath(polygon({{1.5, 3.5}, {6.5, 3.5}, {8, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 2.5, 8, 7));
  p.setBrush(QColor(255, 225, 140));
  p.drawPath(polygon({{4.5, 8.5}, {15.5, 8.5}, {12.5, 13.5}, {1.5, 13.5}}));
}

// A sheet with a folded corner.
void leaf(QPainter& p) {
  p.setBrush(Qt::white);
  p.drawPath(polygon({{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}}));
  p.drawPath(polygon({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
}

QIcon drawn(void (*draw)(QPainter&)) {
  return drawnIcon(side, [draw](QPainter& painter) {
    painter.scale(side / 16.0, side / 16.0);
    painter.setPen(QPen(outline, 1));
    draw(painter);
  });
}

}  // namespace

const QIcon& treePicture(int type) {
  static const std::array<QIcon, 3> pictures{drawn(closedFolder), drawn(openFolder), drawn(leaf)};
  return pictures[std::size_t(type)];
}

}  // namespace fotivo
