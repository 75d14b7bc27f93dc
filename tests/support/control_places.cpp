/*
 * Flattens a window's widget tree into pairs of class name and geometry; PrintTo lets googletest
 * print a differing entry as {"kind", {x, y, w, h}}.
 */
#include "tests/support/control_places.h"

#include <QWidget>

namespace fotivo::test {

namespace {

void collect(const QWidget& parent, std::vector<ShownPlace>& places) {
  for (const QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QString kind = child->metaObject()->className();
    places.push_back({kind, child->geometry()});
    // Descends only into containers whose class is exactly QWidget, so the inner widgets of any
    // subclass stay out of the list.
    if (kind == "QWidget") collect(*child, places);
  }
}

}  // namespace

std::vector<ShownPlace> controlPlaces(const QWidget& window) {
  std::vector<ShownPlace> places;
  collect(window, places);
  return places;
}

void PrintTo(const ShownPlace& shown, std::ostream* out) {
  const QRect& r = shown.place;
  *out << "{\"" << shown.kind.toStdString() << "\", {" << r.x() << ", " << r.y() << ", " << r.width() << ", "
       << r.height() << "}}";
}

}  // namespace fotivo::test
