// The album and picture dialog: names and comments albums, pictures and libraries for six
// callers, each of which asks it with askaddcat and is answered. Created once and then only
// hidden and shown again.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fotivo {

class ImageBox;
class Main;

// What the dialog is shown for; each prepares the dialog its own way.
enum class AddcatMode {
  addalbum = 1,    // a new album's name (made upper case) and comment
  albumcomment,    // an album's comment, its name shown
  importpicture,   // a picture imported from disk or a camera, previewed
  library,         // a new remote library's comment, its name shown
  picturecomment,  // a picture's comment, its name and thumbnail shown
  scan,            // a scanned picture: its bitmap made into its JPEG file and its thumbnail
};

// Asked with designated initializers: what a mode does not use stays empty.
struct AddcatQuestion {
  AddcatMode mode = AddcatMode::addalbum;
  QString title{};  // the window's title; the album and picture comments have their own
  QString name{}, comment{};  // what the fields start with, where the mode keeps them
  // importpicture: the picture (a native camera file is previewed through its JPEG copy);
  // scan: the JPEG file to make, its bitmap beside it.
  std::string source{};
  QImage picture{};  // picturecomment: the thumbnail shown
};

struct AddcatAnswer {
  std::string name, comment;
  QImage picture;   // the thumbnail shown (importpicture, picturecomment, scan)
  QString problem;  // why the preview could not be decoded, when it is null
};

class Addcatfm : public QDialog {
  Q_OBJECT

 public:
  explicit Addcatfm(Main& main);

  QLabel* Label1() const { return label1_; }
  QLineEdit* addname() const { return addname_; }
  QPlainTextEdit* addcomt() const { return addcomt_; }
  QLabel* Picture1() const { return picture1_; }
  QPushButton* addcatbt() const { return addcatbt_; }
  QPushButton* addcancel() const { return addcancel_; }
  ImageBox* Gvbox1() const { return gvbox1_; }
  ImageBox* Gvbox2() const { return gvbox2_; }

  // The picture that Picture1 holds (the thumbnail of a picture imported or commented).
  QImage picture() const { return picture_; }

  friend std::optional<AddcatAnswer> askaddcat(Main& main, const AddcatQuestion& question);

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;  // Cancel, Escape and the window frame's close

 private:
  std::optional<AddcatAnswer> ask(const AddcatQuestion& question);
  void prepare();
  void setPicture(const QImage& image);
  void previewImport();
  bool convertScan();
  void confirm();
  void limitComment();

  Main& main_;
  QLabel* label1_;
  QLineEdit* addname_;
  QPlainTextEdit* addcomt_;
  QLabel* picture1_;
  QPushButton* addcatbt_;
  QPushButton* addcancel_;
  ImageBox* gvbox1_;
  ImageBox* gvbox2_;
  QImage picture_;
  AddcatQuestion question_;
  bool confirmed_ = false;
};

// The program's one dialog, created on first use.
Addcatfm& addcatfm(Main& main);

// Shows the program's dialog modally for question; nothing when the user cancels.
std::optional<AddcatAnswer> askaddcat(Main& main, const AddcatQuestion& question);

}  // namespace fotivo
