// Checks that what a control shows fits the room it has, measured with the font it draws in.
#pragma once

class QLabel;
class QListWidget;

namespace fotivo::test {

// A label drawn by FitLabel: its shown text fits in its shown font (on one line, or wrapped
// within its height), no smaller than the smallest size, and is its whole text unless elidable
// (then its tool tip is the whole text).
void expectWhole(const QLabel* label, bool elidable = false);
// Every row of a shown list fits its viewport in the list's font.
void expectRowsWhole(const QListWidget* list);

}  // namespace fotivo::test
