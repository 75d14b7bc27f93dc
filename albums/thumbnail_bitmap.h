// Thumbnail bitmaps as the program writes them: uncompressed 24-bit bitmaps. They are read here
// in one go, several times faster than through the general image reader, which a page of the
// thumbnail strip would otherwise wait for.
#pragma once

#include <QImage>
#include <QSize>
#include <string>

namespace fotivo {

// The picture of an uncompressed 24-bit bitmap file fitted into box, in the format that the
// general reader gives (RGB32); a larger picture is scaled down by area average as it is read.
// A null image for any other file, or a damaged one, which the general reader then tries.
QImage readplainbitmap(const std::string& path, QSize box);

}  // namespace fotivo
