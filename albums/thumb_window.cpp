/*
 * Builds and fills the detail window of one picture: a fixed-size top-level window of FitLabel
 * lines showing the picture's comment, image location, file size, modification time, thumbnail
 * path and thumbnail. The constructor makes every line and then places them all at once by object
 * name from the twip table. fill puts one picture's entry into the lines, reading the image file's
 * size and time from disk. thumb hands out one shared window, made anew when the last one was
 * deleted or belongs to another main window.
 */
#include "albums/thumb_window.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <filesystem>
#include <system_error>

#include "app/control_table.h"
#include "app/fit_text.h"
#include "app/main_window.h"
#include "app/picture_file.h"
#include "app/twips.h"
#include "library/date_text.h"
#include "library/model.h"
#include "library/paths.h"

namespace fotivo {
namespace {

using enum ControlKind;

// Each row is found by object name and kind; Picture1's kind pictureBox matches QLabel, so the
// FitLabel made for it is placed too.
constexpr ControlPlace lines[] = {
    {"Picture1", pictureBox, 840, 105, 1590, 1485},
    {"commenttitle", label, 735, 1680, 1275, 225},
    {"comment", label, 105, 1995, 3060, 855},
    {"locationtitle", label, 210, 2940, 2220, 225},
    {"location", label, 315, 3150, 2955, 225},
    {"size", label, 210, 3465, 2115, 225},
    {"date", label, 210, 3780, 2955, 225},
    {"thumbtitle", label, 210, 4095, 1695, 225},
    {"thumbpath", label, 315, 4305, 2955, 225},
};

// One line of the window: its text shows in full, stepped down or elided in the middle.
QLabel* line(QWidget* parent, const char* name, const char* text) {
  auto* label = new FitLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

Thumb::Thumb(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      picture1_(line(this, "Picture1", "")),
      comment_(nullptr),
      location_(nullptr),
      size_(nullptr),
      date_(nullptr),
      thumbpath_(nullptr) {
  setObjectName("thumb");
  setWindowTitle("Detail for ");
  setFixedSize(px(3330), px(4635));
  picture1_->setAlignment(Qt::AlignCenter);
  line(this, "commenttitle", "< Comment >");
  comment_ = line(this, "comment", "");
  comment_->setWordWrap(true);
  comment_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  line(this, "locationtitle", "< Image Location >");
  location_ = line(this, "location", "");
  location_->setFont(QFont("Arial"));
  size_ = line(this, "size", "< Size >");
  date_ = line(this, "date", "<Location>");
  line(this, "thumbtitle", "< Thumb Nail BMP >");
  thumbpath_ = line(this, "thumbpath", "");
  // Runs once every line exists, since a control made after this would not be found and would keep
  // its default place.
  placeControls(*this, lines);
  // Selecting a line and copying it (also through its menu's "Select All") gives its whole text.
  for (QLabel* text : {comment_, location_, size_, date_, thumbpath_})
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void Thumb::fill(const picentry& picture) {
  // When companionpath names a different file, the location line ends in " + JPG".
  const bool native = companionpath(picture.imagefile) != picture.imagefile;
  setWindowTitle(QString::fromStdString("Detail for .." + picture.name));
  comment_->setText(QString::fromStdString(picture.comment));
  location_->setText(QString::fromStdString(picture.imagefile + (native ? " + JPG" : "")));
  location_->setToolTip(location_->text());

  // The error_code overloads report a missing file instead of throwing, so each line says so on
  // its own.
  std::error_code sizeError, timeError;
  const auto bytes = std::filesystem::file_size(picture.imagefile, sizeError);
  const auto time = std::filesystem::last_write_time(picture.imagefile, timeError);
  size_->setText(sizeError ? "< Size > the file is missing" : "< Size > " + QString::number(bytes));
  date_->setText(timeError ? "< Date/Time > the file is missing"
                           : "< Date/Time > " + QString::fromStdString(filetimetext(time)));

  thumbpath_->setText(QString::fromStdString(picture.thumbfile));
  thumbpath_->setToolTip(thumbpath_->text());
  picture1_->setPixmap(QPixmap::fromImage(PictureFile(QString::fromStdString(picture.thumbfile)).full()));
}

Thumb& thumb(Main& main) {
  // QPointer turns null once the window is deleted, so a deleted window is made anew on the next
  // call.
  static QPointer<Thumb> window;
  if (!window || window->parent() != &main) window = new Thumb(&main);
  return *window;
}

}  // namespace fotivo
