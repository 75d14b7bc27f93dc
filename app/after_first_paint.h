// Runs one step once, right after a window has been painted for the first time: the work
// that the first picture on the screen need not wait for, and the start-up benchmark's end.
#pragma once

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

namespace fotivo {

class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget& window, std::function<void()> step) : step_(std::move(step)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // Queued, so that it runs once the painted window has reached the screen.
      QMetaObject::invokeMethod(this, step_, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  std::function<void()> step_;
};

}  // namespace fotivo
