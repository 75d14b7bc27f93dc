// Where the main window's controls lie: their places as the window opens, in twips, and how
// each follows the room that the user gives the window beyond that size.
#pragma once

#include <QRect>
#include <span>

#include "app/control_table.h"

namespace fotivo {

// How a control's edge or size follows the room gained in one direction: not at all, by the
// album tree's share of the width (a quarter), by the picture list's share (the rest), or whole.
enum class Follow { Stays, TreeShare, ListShare, Whole };

struct MainPlace {
  ControlPlace control;  // as the window opens
  Follow moveRight, widen, moveDown, deepen;
};

// In the order the controls are built.
std::span<const MainPlace> mainLayout();

// The control's place in dots when the client area has gained dx dots of width and dy of
// height over its first size.
QRect placed(const MainPlace& place, int dx, int dy);

}  // namespace fotivo
