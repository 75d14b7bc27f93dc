/*
 * Reads a picture file for large display. It checks that the file exists, then that PictureFile
 * takes it as a picture and can read it, and then decodes it at its whole size fitted into the
 * bound.
 */
#include "app/screen_picture.h"

#include <QFileInfo>

#include "app/picture_file.h"
#include "app/qt_pictures.h"

namespace fotivo {

ScreenPicture readscreenpicture(const QString& path, QSize bound) {
  ScreenPicture picture;
  if (!QFileInfo::exists(path)) {
    picture.problem = "The file is missing.";
    return picture;
  }
  PictureFile file(path);
  const auto refused = [&](const QString& fallback) {
    // The reader's own problem, when it gives one, is reported instead of the fallback sentence.
    picture.problem = file.problem().isEmpty() ? fallback : "It cannot be shown: " + file.problem() + ".";
    return picture;
  };
  if (!file.isPicture()) return refused("It is no picture that can be shown.");
  if (!file.readable()) return refused("It cannot be read.");
  picture.whole = file.size();
  // Upscale::no keeps a picture smaller than the bound at its whole size.
  picture.image = file.scaled(fitted(picture.whole, bound, pictures::Upscale::no));
  if (picture.image.isNull()) return refused("It cannot be read.");
  return picture;
}

}  // namespace fotivo
