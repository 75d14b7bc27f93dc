// The pop-up picture menu on the right button of the picture list and the strip.
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "tests/albums/strip_fixture.h"

namespace fotivo::test {
namespace {

TEST_F(StripTest, TheRightButtonPopsUpThePictureMenuAndKeepsTheSelection) {
  open(7);
  main->show();
  main->pics()->setCurrentRow(2);
  const QRect row = main->pics()->visualItemRect(main->pics()->item(5));
  // A press on row 5 while row 2 is current opens the menu and leaves the current row at 2.
  QTest::mousePress(main->pics()->viewport(), Qt::RightButton, {}, row.center());
  EXPECT_EQ(main->pics()->currentRow(), 2);
  EXPECT_TRUE(main->Photodetail()->isVisible());
  EXPECT_TRUE(main->Photodetail()->isEnabled());
  main->Photodetail()->hide();

  // With no current row, a press on the strip's caption row (row 1 of the grid) must bring up the
  // menu disabled.
  main->pics()->setCurrentRow(-1);
  QTest::mousePress(grid()->viewport(), Qt::RightButton, {}, grid()->visualItemRect(grid()->item(1, 2)).center());
  EXPECT_EQ(main->pics()->currentRow(), -1);
  EXPECT_FALSE(main->Photodetail()->isEnabled()) << "no picture selected";
  main->Photodetail()->hide();
}

}  // namespace
}  // namespace fotivo::test
