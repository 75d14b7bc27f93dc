// A window's controls as a list of kind and place, for a test that pins the layout a window
// opens with.
#pragma once

#include <QRect>
#include <QString>
#include <ostream>
#include <vector>

class QWidget;

namespace fotivo::test {

struct ShownPlace {
  QString kind;  // the control's class
  QRect place;   // in its parent
  bool operator==(const ShownPlace&) const = default;
};

// The window's own controls in the order they were made: its child widgets, and within a
// plain container widget that container's own.
std::vector<ShownPlace> controlPlaces(const QWidget& window);

void PrintTo(const ShownPlace& shown, std::ostream* out);

}  // namespace fotivo::test
