// Windows whose controls lie where the window was drawn: a table per window, a row per control
// with its name, kind and place in twips, as the record conversions of the bridge are tables.
#pragma once

#include <QRect>
#include <span>

#include "app/twips.h"

class QWidget;

namespace fotivo {

enum class ControlKind { label, textField, textBox, listBox, scrollBar, pictureBox, button, imageBox, frame, outline, grid };

struct ControlPlace {
  const char* name;  // object name
  ControlKind kind;
  int left, top, width, height;  // twips, in the client area or in the control that holds it
};

constexpr QRect twipRect(const ControlPlace& row) { return twipRect(row.left, row.top, row.width, row.height); }

// The control that the row names: a widget below window of that name and kind; null when none is.
QWidget* findControl(const QWidget& window, const ControlPlace& row);

// Puts each control of the table where its row places it.
void placeControls(const QWidget& window, std::span<const ControlPlace> table);

}  // namespace fotivo
