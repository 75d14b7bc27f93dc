// Thumbnail bitmaps as the program writes them: uncompressed 24-bit bitmaps. They are read here
// in one go, several times faster than through the general image reader, which a page of the
// thumbnail strip would otherwise wait for.
#pragma once

#include <QImage>
#include <string>

namespace fotivo {

// The picture of an uncompressed 24-bit bitmap file, as the general reader gives it (RGB32). A
// null image for any other file, or a damaged one, which the general reader then tries.
QImage readplainbitmap(const std::string& path);

}  // namespace fotivo
