/*
 * Finds a window's controls by the rows of its table and sets each one's geometry from twips.
 */
#include "app/control_table.h"

#include <QWidget>
#include <iterator>

namespace fotivo {

namespace {

// The Qt class of each kind, in the order of ControlKind.
constexpr const char* classes[] = {"QLabel",      "QLineEdit",        "QPlainTextEdit", "QListWidget",
                                   "QScrollBar",  "QLabel",           "QPushButton",    "fotivo::ImageBox",
                                   "QGroupBox",   "fotivo::Outline",  "QTableWidget"};
// Keeps the table in step with ControlKind, whose last kind is grid.
static_assert(std::size(classes) == std::size_t(ControlKind::grid) + 1);

}  // namespace

QWidget* findControl(const QWidget& window, const ControlPlace& row) {
  // inherits lets a subclass such as FitLabel match its kind's Qt class; the first child of that
  // name and class wins.
  for (QWidget* control : window.findChildren<QWidget*>(QString::fromLatin1(row.name)))
    if (control->inherits(classes[std::size_t(row.kind)])) return control;
  return nullptr;
}

void placeControls(const QWidget& window, std::span<const ControlPlace> table) {
  for (const ControlPlace& row : table)
    if (QWidget* control = findControl(window, row)) control->setGeometry(twipRect(row));
}

}  // namespace fotivo
