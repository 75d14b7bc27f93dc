// The user names and comments a picture to import in the album and picture dialog: a call
// that takes the picture and returns the answer.
#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <string>

namespace fotivo {

class Main;

struct PictureNaming {
  std::string name, comment;
  QImage thumbnail;  // the dialog's preview, the picture's thumbnail
  QString problem;   // why nothing could be decoded for the thumbnail, when it is null
};

enum class NamingSource {
  picture,  // a picture file, previewed as it is (a native camera file through its JPEG copy)
  scan,     // a scanner's bitmap beside source, made into the JPEG file source first
};

// Shows the dialog under title for the picture at source; nothing when the user cancels.
std::optional<PictureNaming> askpicturename(Main& main, const QString& title, const std::string& source,
                                            NamingSource kind = NamingSource::picture);

}  // namespace fotivo
