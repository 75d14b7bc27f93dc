#include "albums/picture_popup.h"

#include <QEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>

#include "app/main_window.h"

namespace fotivo {

PicturePopup::PicturePopup(Main& main) : QObject(&main), main_(main) {
  main.pics()->viewport()->installEventFilter(this);
  main.Grid1()->viewport()->installEventFilter(this);
  main.Grid1()->installEventFilter(this);
}

// The right button pops up the picture menu and leaves the selection as it was.
bool PicturePopup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      popupPhotodetail(mouse->globalPosition().toPoint());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

// The picture commands act on the selected row; with none selected they are unavailable.
void PicturePopup::popupPhotodetail(const QPoint& globalPos) {
  QMenu* menu = main_.Photodetail();
  menu->setEnabled(main_.pics()->currentRow() >= 0);
  menu->popup(globalPos);
}

}  // namespace fotivo
