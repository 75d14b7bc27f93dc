// A picture file read to be shown large: through the program's picture reader, upright and
// in sRGB, and decoded only as large as it shows fitted into a bound (a screen, in its device
// dots), never above its whole size.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace fotivo {

struct ScreenPicture {
  QImage image;     // fitted into the bound; null when unreadable
  QSize whole;      // the upright picture's whole size in dots
  QString problem;  // why it could not be read, as a sentence
};

ScreenPicture readscreenpicture(const QString& path, QSize bound);

}  // namespace fotivo
