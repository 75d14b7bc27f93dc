// The picture viewer: one picture in an image box, zoomed in steps, printed centred on the
// default printer and copied to the clipboard. A video plays over the image box, and so does
// a live picture's motion when Space is pressed; printing and the clipboard take the frame
// on the screen.
#pragma once

#include <QDialog>
#include <QString>
#include <string_view>

class QAction;
class QPrinter;

namespace fotivo {

class ClipPlayer;
class ImageBox;
class Main;
class ModalSeam;

class Viewpix : public QDialog {
  Q_OBJECT

 public:
  Viewpix(ModalSeam& seam, QWidget* parent);

  ImageBox* Gvbox1() const { return gvbox1_; }
  // The player of the clip loaded; null until a clip was.
  ClipPlayer* player() const { return player_; }
  // A menu item by its control name: "zoomin", "Zoomout", "fullscreen", "printpix", "Cpytoclip".
  QAction* item(std::string_view control) const;

  // Loads the picture: the caption becomes "View .." + path and the image box shows the file.
  // Returns false when the file cannot be read. A video plays while the viewer is shown.
  bool Load(const QString& path);

  void zoomin();
  void Zoomout();
  // Copies the whole picture to the clipboard; the zoom is left at 0.33.
  void Cpytoclip();
  // Prints on the default printer; without one, offers to print to a PDF file.
  void printpix();
  // Prints on the given printer; tells the user when it fails.
  bool printOn(QPrinter& printer);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The frame of a clip on the screen into the image box, for printing and the clipboard.
  void takeFrame();

  ModalSeam& seam_;
  ImageBox* gvbox1_ = nullptr;
  ClipPlayer* player_ = nullptr;
  bool live_ = false;  // the loaded picture is a still whose motion plays on Space
  QAction* zoomin_ = nullptr;
  QAction* zoomout_ = nullptr;
  QAction* fullscreen_ = nullptr;
  QAction* printpix_ = nullptr;
  QAction* cpytoclip_ = nullptr;
};

// The viewer of the main window; referring to it creates it, hidden, when it does not exist.
Viewpix& viewpix(Main& main);

}  // namespace fotivo
