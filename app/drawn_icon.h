// Icons the program draws itself, at one and at two device pixels per dot, so that they need no
// image file.
#pragma once

#include <QIcon>
#include <functional>

class QPainter;

namespace fotivo {

// A side x side icon; draw paints it on a transparent, antialiased painter.
QIcon drawnIcon(int side, const std::function<void(QPainter&)>& draw);

}  // namespace fotivo
