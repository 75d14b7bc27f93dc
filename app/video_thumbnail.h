// Thumbnails of clips and live pictures, wherever thumbnails are made: a clip's frame with a
// play mark and its duration drawn on it, a live picture's still with a live mark, and for a
// clip that shows no frame a placeholder that says why.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <string>

#include "pictures/video.h"

namespace fotivo {

// The frame with a play mark in its middle and the duration in its lower right corner.
QImage playmarked(QImage frame, std::uint64_t durationms);
// The still with the live mark in its upper left corner.
QImage livemarked(QImage still);
// A dark picture of size that says why no frame is shown, with the play mark.
QImage videoplaceholder(QSize size, const QString& why);

// A clip's thumbnail fitted into box (enlarged where the frame is smaller) and marked: its
// frame from about a second in. Where the clip gives no frame, the placeholder at box, and
// failure says why.
QImage videothumbnail(const std::string& path, QSize box, std::string& failure, pictures::VideoRange range = {});

}  // namespace fotivo
