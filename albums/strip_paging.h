// The arithmetic of the thumbnail strip: as many pictures a page as it has picture columns (six
// as the window opens, more in a wider window), the page start thumbfirst (a picture number, 1
// or more), and the caption cell that shows the selected picture.
#pragma once

#include <algorithm>

namespace fotivo {

class StripPaging {
 public:
  static constexpr int leastColumns = 6;

  constexpr explicit StripPaging(int columns = leastColumns) : columns_(std::max(columns, 1)) {}

  // The picture columns that a strip of the given width holds, each cell wide: never fewer
  // than the six of the window's first size.
  static constexpr int columnsFitting(int width, int cell) {
    return cell > 0 ? std::max(leastColumns, width / cell) : leastColumns;
  }

  constexpr int columns() const { return columns_; }

  // The last picture number on the page that starts at first.
  constexpr int pageEnd(int first, int piccount) const { return std::min(first + columns_ - 1, piccount); }
  constexpr bool moreEnabled(int first, int piccount) const { return first + columns_ - 1 < piccount; }
  constexpr bool prevEnabled(int first) const { return first > columns_ - 1; }

  // The caption column of the selected row (-1 for none) on the page starting at first. When
  // the picture lies on another page the first column is highlighted, so the highlighted cell
  // is always one of the page's.
  constexpr int captionColumn(int first, int selectedRow) const {
    const int v = std::max(selectedRow + 1, 1);
    const int column = v == 1 ? 1 : v - first + 1;
    return column >= 1 && column <= columns_ ? column : 1;
  }

  // The page start after the list selected row (counted from 0): the page stays while it
  // holds the picture, else it starts at the picture.
  constexpr int pageForSelection(int first, int selectedRow) const {
    const int v = selectedRow + 1;
    if (v < 1) return std::max(first, 1);
    return v < first || v > first + columns_ - 1 ? v : first;
  }

  // The list row that a click on column c selects, or -1 when the column shows no picture of
  // the list.
  constexpr int rowOfColumn(int first, int column, int piccount) const {
    const int k = column + first - 2;
    return column >= 1 && column <= columns_ && k >= 0 && k < piccount ? k : -1;
  }

  constexpr int nextPage(int first) const { return first + columns_; }
  // The page start after "<--"; below 1 the page starts at 1.
  constexpr int previousPage(int first) const { return std::max(first - columns_, 1); }

 private:
  int columns_;
};

}  // namespace fotivo
