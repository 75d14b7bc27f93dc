// The picture library's sizes and dots in Qt's types, for the windows.
#pragma once

#include <QImage>
#include <QSize>

#include "pictures/bgr_rows.h"
#include "pictures/fit.h"

namespace fotivo {

// size fitted into box as pictures::fit makes it; an invalid size or box counts as 0.
QSize fitted(QSize size, QSize box, pictures::Upscale upscale);

// The rows as an RGB32 image of size, as pictures::bgr_to_rgb32 makes them.
QImage rgb32image(const pictures::BgrRows& rows, QSize size);

}  // namespace fotivo
