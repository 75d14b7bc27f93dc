// The main window's size and where its controls lie: their places as the window opens, in
// twips, and how each follows the room that the user gives the window beyond that size.
#pragma once

#include <QRect>
#include <QSize>
#include <span>

#include "app/control_table.h"

namespace fotivo {

// Outer window heights in twips: thumbnail strip hidden and shown.
inline constexpr int stripHiddenHeight = 4770, stripShownHeight = 6600;

inline constexpr int mainClientWidth = 9165;
// Title bar, borders and menu bar of the outer height, in twips: what remains is the client
// area, so that the strip at 4200 twips is hidden at 4770 and shown at 6600.
inline constexpr int nonClientHeight = 675;
// The client area as the window opens, and the height that showing the strip adds to it.
inline constexpr QSize firstClient(px(mainClientWidth), px(stripHiddenHeight - nonClientHeight));
inline constexpr int stripBand = px(stripShownHeight - nonClientHeight) - firstClient.height();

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
