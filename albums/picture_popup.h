// The right button on the picture list or the thumbnail strip: the pop-up picture menu.
#pragma once

#include <QObject>

class QPoint;

namespace fotivo {

class Main;

class PicturePopup : public QObject {
  Q_OBJECT

 public:
  // Watches the picture list and the strip of main.
  explicit PicturePopup(Main& main);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void popupPhotodetail(const QPoint& globalPos);

  Main& main_;
};

}  // namespace fotivo
