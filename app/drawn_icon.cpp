/*
 * Paints one drawing routine into an icon at one and at two device pixels per dot.
 */
#include "app/drawn_icon.h"

#include <QPainter>
#include <QPixmap>

namespace fotivo {

QIcon drawnIcon(int side, const std::function<void(QPainter&)>& draw) {
  QIcon icon;
  for (const int scale : {1, 2}) {
    QPixmap pixmap(side * scale, side * scale);
    // With this ratio, draw paints in side units at both scales.
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace fotivo
