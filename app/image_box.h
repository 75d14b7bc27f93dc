// The image box: shows a picture file at a zoom factor, gives it scaled to fit the box,
// draws it onto a paint device (the printer) and writes it as JPEG. A picture zoomed larger
// than the box scrolls inside it: by its scroll bars, by dragging and by the arrow keys.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QAbstractScrollArea>
#include <QPoint>
#include <cstdint>

#include "app/picture_file.h"

class QPaintDevice;

namespace fotivo {

class ImageBox : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit ImageBox(QWidget* parent = nullptr);

  // Loads and shows the picture file (every kind the program's picture reader takes).
  // Returns false, and holds no image, when the file cannot be read. Zoom stays as it was.
  bool setImageFile(const QString& path);
  // Shows image in place of the file's picture, for as long as the file stays: a clip's frame
  // on the screen, which printing and the clipboard then take.
  void setImage(const QImage& image);
  QString ImageFile() const { return imageFile_; }
  // Why the file could not be read, or why the picture last decoded is missing or incomplete;
  // empty when it was read whole.
  QString Problem() const { return picture_.problem(); }

  float Zoom() const { return zoom_; }
  void setZoom(float zoom);

  // The picture scaled to fit the box, aspect ratio kept; a null image while none is loaded.
  // Large pictures are decoded at reduced size for it.
  QImage CurrentPicture() const;

  // Size of the loaded image in dots (0 while none is loaded), held in 16 bits as the
  // control's record has it: wider pictures read 32767.
  std::int16_t ImageWidth() const;
  std::int16_t ImageHeight() const;
  // The loaded image's whole size in dots; invalid while none is loaded.
  QSize imageSize() const { return imageSize_; }

  float PrintScale() const { return printScale_; }
  int PrintLeft() const { return printLeft_; }
  int PrintTop() const { return printTop_; }
  void setPrintLeft(int dots) { printLeft_ = dots; }
  void setPrintTop(int dots) { printTop_ = dots; }
  // Draws the image onto the device with its top-left corner at (PrintLeft, PrintTop) device
  // dots, its size multiplied by PrintScale. Returns false while no image is loaded.
  bool PrintToDevice(QPaintDevice* device);

  // Writes the loaded image to path as a JPEG file. Returns false when there is no image or
  // the file cannot be written.
  bool SaveAsJpeg(const QString& path);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const QImage& fullImage() const;  // decoded on first need
  QSize shownSize() const;          // the picture's size at the zoom
  // Fits the scroll bars to the shown picture and the box, with the kept centre in the middle.
  void placeScrollBars();

  QString imageFile_;
  mutable PictureFile picture_;
  QSize imageSize_;
  mutable QImage full_;
  float zoom_ = 1.0f;
  float printScale_ = 1.0f;
  int printLeft_ = 0, printTop_ = 0;
  QPointF centre_{0.5, 0.5};  // point of the picture at the box's centre, as fractions of it
  bool placing_ = false;  // the scroll bars move with the box, not by the user
  QPoint dragFrom_;
  bool dragging_ = false;
};

}  // namespace fotivo
