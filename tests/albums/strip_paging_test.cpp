/*
 * Checks StripPaging's arithmetic on 1-based picture numbers and 0-based list rows, with six
 * columns by default and sixteen when asked. A page starts at picture first and holds one picture
 * per column. From that come the page end, whether More and Previous are enabled, the page a
 * selection needs, the caption column and the list row of a clicked column.
 */
#include <gtest/gtest.h>

#include "albums/strip_paging.h"

namespace fotivo {
namespace {

struct Page {
  int columns, first, piccount, end;
  bool more, prev;
};

class PageButtons : public ::testing::TestWithParam<Page> {};

TEST_P(PageButtons, EndAndButtons) {
  const Page& p = GetParam();
  const StripPaging paging(p.columns);
  EXPECT_EQ(paging.pageEnd(p.first, p.piccount), p.end);
  EXPECT_EQ(paging.moreEnabled(p.first, p.piccount), p.more);
  EXPECT_EQ(paging.prevEnabled(p.first), p.prev);
}

// The expected values follow end = min(first + columns - 1, piccount); more is set when that end
// is below piccount, and prev when first is above columns - 1. For 6, 3, 12 the end is 8 and there
// is no prev, because 3 is not above 5.
INSTANTIATE_TEST_SUITE_P(Albums, PageButtons,
                         ::testing::Values(Page{6, 1, 6, 6, false, false},    // six: one full page
                                           Page{6, 1, 7, 6, true, false},     // seven: more follow
                                           Page{6, 7, 7, 7, false, true},     // seven, second page
                                           Page{6, 7, 12, 12, false, true},   // 7 + 5 = 12 is not below 12
                                           Page{6, 9, 12, 12, false, true},
                                           Page{6, 3, 12, 8, true, false},    // 3 is not above 5
                                           Page{6, 1, 0, 0, false, false},
                                           Page{16, 1, 16, 16, false, false},  // a wide strip: sixteen a page
                                           Page{16, 1, 17, 16, true, false},
                                           Page{16, 17, 40, 32, true, true},
                                           Page{16, 9, 40, 24, true, false}));  // 9 is not above 15

// columnsFitting divides the width by the column width, rounding down, and never returns fewer
// than six: 1488 / 93 is exactly 16, 1487 gives 15, and 300 gives 3, which is raised to 6.
TEST(StripPaging, ColumnsFitTheWidthButNeverFewerThanSix) {
  EXPECT_EQ(StripPaging::columnsFitting(568, 93), 6);  // the window's first size
  EXPECT_EQ(StripPaging::columnsFitting(300, 93), 6);
  EXPECT_EQ(StripPaging::columnsFitting(1557, 93), 16);
  EXPECT_EQ(StripPaging::columnsFitting(1488, 93), 16);
  EXPECT_EQ(StripPaging::columnsFitting(1487, 93), 15);
}

TEST(StripPaging, SelectionTurnsThePageOnlyWhenThePictureIsOffIt) {
  const StripPaging six, sixteen(16);
  // Row 8 is picture 9, which lies past pictures 1 to 6, so the page moves to start at 9; a
  // selection already on the page keeps the page.
  EXPECT_EQ(six.pageForSelection(1, 8), 9);  // picture 9 while page 1 is shown
  EXPECT_EQ(six.pageForSelection(7, 5), 6);  // picture 6 while page 7 is shown
  EXPECT_EQ(six.pageForSelection(7, 11), 7);
  EXPECT_EQ(six.pageForSelection(7, -1), 7);  // no selection keeps the page
  EXPECT_EQ(six.pageForSelection(0, -1), 1);
  EXPECT_EQ(sixteen.pageForSelection(1, 8), 1);
  EXPECT_EQ(sixteen.pageForSelection(1, 16), 17);
}

TEST(StripPaging, PagesStepByTheirWidthAndNeverStartBelowOne) {
  const StripPaging six, sixteen(16);
  // previousPage steps back by the column count but not below 1 (6 - 6 = 0 becomes 1); nextPage
  // steps forward by it.
  EXPECT_EQ(six.previousPage(9), 3);
  EXPECT_EQ(six.previousPage(6), 1);
  EXPECT_EQ(six.previousPage(1), 1);
  EXPECT_EQ(six.nextPage(7), 13);
  EXPECT_EQ(sixteen.nextPage(1), 17);
  EXPECT_EQ(sixteen.previousPage(20), 4);
}

TEST(StripPaging, CaptionColumnIsAlwaysOneOfThePage) {
  const StripPaging six, sixteen(16);
  EXPECT_EQ(six.captionColumn(1, -1), 1);
  EXPECT_EQ(six.captionColumn(1, 0), 1);
  // The column is picture - first + 1: row 8 is picture 9, and 9 - 7 + 1 = 3; any result outside 1
  // to columns falls back to 1.
  EXPECT_EQ(six.captionColumn(7, 8), 3);
  EXPECT_EQ(six.captionColumn(9, 8), 1);
  EXPECT_EQ(six.captionColumn(7, 2), 1) << "a picture of an earlier page";
  EXPECT_EQ(six.captionColumn(1, 20), 1) << "a picture of a later page";
  EXPECT_EQ(six.captionColumn(1, 9), 1) << "column 10 is off a page of six";
  EXPECT_EQ(sixteen.captionColumn(1, 9), 10);
}

TEST(StripPaging, AClickSelectsOnlyRowsOfTheList) {
  const StripPaging six, sixteen(16);
  // The row is first + column - 2 (7 + 3 - 2 = 8), kept only when the column lies within the page
  // and the row is below the list count.
  EXPECT_EQ(six.rowOfColumn(7, 3, 12), 8);  // column 3 of the page at 7: picture 9
  EXPECT_EQ(six.rowOfColumn(7, 2, 7), -1);  // an empty column of the last page
  EXPECT_EQ(six.rowOfColumn(1, 1, 0), -1);  // the list was emptied under the strip
  EXPECT_EQ(six.rowOfColumn(1, 0, 5), -1);
  EXPECT_EQ(six.rowOfColumn(1, 7, 20), -1) << "a column the page does not use";
  EXPECT_EQ(sixteen.rowOfColumn(1, 12, 20), 11);
}

}  // namespace
}  // namespace fotivo
