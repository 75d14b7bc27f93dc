// A bare Qt Widgets window that ends at once after its first paint: what the program's
// start-up is measured against.
#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "app/after_first_paint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare");
  window.resize(611, 292);
  fotivo::AfterFirstPaint exitWhenShown(window, [] { std::_Exit(0); });
  window.show();
  return app.exec();
}
