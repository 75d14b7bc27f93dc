#include "app/program_style.h"

#include <QPainter>

#include "app/drawn_icon.h"

namespace fotivo {
namespace {

// Two chevrons pointing right: more menus than the bar has room for.
QIcon overflowPicture() {
  return drawnIcon(16, [](QPainter& painter) {
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    for (const double x : {4.5, 9.5}) painter.drawPolyline(QPolygonF({{x, 4.5}, {x + 3.5, 8}, {x, 11.5}}));
  });
}

}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap picture, const QStyleOption* option,
                                 const QWidget* widget) const {
  if (picture == SP_ToolBarHorizontalExtensionButton) {
    static const QIcon overflow = overflowPicture();
    return overflow;
  }
  return QProxyStyle::standardIcon(picture, option, widget);
}

}  // namespace fotivo
