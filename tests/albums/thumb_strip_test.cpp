// The thumbnail strip following the picture list, and its paging buttons.
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

#include "tests/albums/strip_fixture.h"

namespace fotivo::test {
namespace {

// A landscape thumbnail wider than a column is scaled into its cell whole: both its edges show.
TEST_F(StripTest, AWideThumbnailShowsWhole) {
  open(2, [] {
    QImage image(99, 66, QImage::Format_RGB888);
    image.fill(Qt::green);
    for (int y = 0; y < 66; ++y)
      for (int x = 0; x < 4; ++x) {
        image.setPixelColor(x, y, Qt::blue);
        image.setPixelColor(98 - x, y, Qt::red);
      }
    return image;
  });
  main->show();
  for (int c = 1; c <= 2; ++c) {
    auto* cell = qobject_cast<QLabel*>(grid()->cellWidget(0, c));
    ASSERT_NE(cell, nullptr);
    const QImage seen = cell->grab().toImage();
    const int y = seen.height() / 2;
    const auto columnOf = [&](QColor wanted) {
      for (int x = 0; x < seen.width(); ++x) {
        const QColor at = seen.pixelColor(x, y);
        if (std::abs(at.red() - wanted.red()) + std::abs(at.green() - wanted.green()) +
                std::abs(at.blue() - wanted.blue()) < 150)
          return x;
      }
      return -1;
    };
    EXPECT_GE(columnOf(Qt::blue), 0) << "left edge, column " << c;
    EXPECT_GE(columnOf(Qt::red), 0) << "right edge, column " << c;
    EXPECT_LE(cell->pixmap().width(), cell->contentsRect().width());
    EXPECT_LE(cell->pixmap().height(), cell->contentsRect().height());
  }
}

TEST_F(StripTest, SevenPicturesPageForwardAndBack) {
  open(7);
  EXPECT_TRUE(main->item("viewthumb")->isChecked());
  EXPECT_EQ(main->outerHeight(), stripShownHeight);
  EXPECT_EQ(caption(6), "P6");
  EXPECT_TRUE(main->morethumb()->isEnabled());
  EXPECT_FALSE(main->prevthumb()->isEnabled());

  main->morethumb()->click();
  EXPECT_EQ(caption(1), "P7");
  EXPECT_EQ(caption(2), " ");
  EXPECT_TRUE(static_cast<QLabel*>(grid()->cellWidget(0, 2))->pixmap().isNull());
  EXPECT_FALSE(main->morethumb()->isEnabled());
  EXPECT_TRUE(main->prevthumb()->isEnabled());
  EXPECT_GE(selectedColumn(), 1);
  EXPECT_LE(selectedColumn(), 6);

  main->prevthumb()->click();
  EXPECT_EQ(main->state().thumbfirst, 1);
  EXPECT_EQ(main->pics()->currentRow(), 0);

  main->item("viewthumb")->trigger();
  EXPECT_FALSE(main->item("viewthumb")->isChecked());
  EXPECT_EQ(main->outerHeight(), stripHiddenHeight);
}

// A wider window's strip shows as many thumbnails as fit, each whole, and pages by that many;
// "Show Thumbnails" keeps the width, and a narrower window keeps the selected picture in sight.
TEST_F(StripTest, AWiderWindowShowsMoreThumbnailsAndPagesByThem) {
  open(40);
  main->show();
  const QSize first = main->size();
  main->resize(1600, 1000);
  QCoreApplication::processEvents();
  ASSERT_EQ(grid()->columnCount(), 17);
  for (int c = 1; c <= 16; ++c) {
    EXPECT_EQ(caption(c), "P" + QString::number(c));
    EXPECT_FALSE(static_cast<QLabel*>(grid()->cellWidget(0, c))->pixmap().isNull()) << c;
    EXPECT_LE(grid()->columnViewportPosition(c) + grid()->columnWidth(c), grid()->viewport()->width()) << "whole, " << c;
  }
  EXPECT_TRUE(main->morethumb()->isEnabled());
  main->morethumb()->click();
  EXPECT_EQ(main->state().thumbfirst, 17);
  EXPECT_EQ(caption(1), "P17");
  EXPECT_TRUE(main->prevthumb()->isEnabled()) << "17 is above 15";
  main->morethumb()->click();
  EXPECT_EQ(caption(8), "P40");
  EXPECT_EQ(caption(9), " ");
  EXPECT_FALSE(main->morethumb()->isEnabled());
  main->prevthumb()->click();
  EXPECT_EQ(main->state().thumbfirst, 17);

  main->item("viewthumb")->trigger();
  EXPECT_EQ(main->size(), QSize(1600, 1000 - 122));
  main->item("viewthumb")->trigger();
  EXPECT_EQ(main->size(), QSize(1600, 1000));
  EXPECT_EQ(main->state().thumbfirst, 1);
  EXPECT_EQ(caption(16), "P16");

  main->pics()->setCurrentRow(11);  // picture 12, on the page
  EXPECT_EQ(main->state().thumbfirst, 1);
  main->resize(first);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid()->columnCount(), 7);
  EXPECT_EQ(main->state().thumbfirst, 12) << "the page moves to the selected picture";
  EXPECT_EQ(caption(1), "P12");
  EXPECT_EQ(selectedColumn(), 1);
  main->morethumb()->click();
  EXPECT_EQ(main->state().thumbfirst, 18);
}

TEST_F(StripTest, TheStripFollowsTheListAndTheListFollowsTheStrip) {
  open(12);
  main->pics()->setCurrentRow(8);  // picture 9
  EXPECT_EQ(main->state().thumbfirst, 9);
  EXPECT_EQ(selectedColumn(), 1);
  main->prevthumb()->click();
  EXPECT_EQ(main->state().thumbfirst, 3);
  EXPECT_FALSE(main->prevthumb()->isEnabled());

  main->state().thumbfirst = 7;
  main->clearthumb();
  main->showthumb();
  emit grid()->cellClicked(1, 3);
  EXPECT_EQ(main->pics()->currentRow(), 8);
  EXPECT_EQ(selectedColumn(), 3);
}

TEST_F(StripTest, ThePagingButtonsAlwaysMatchTheOpenAlbum) {
  open(13);
  main->morethumb()->click();
  ASSERT_TRUE(main->morethumb()->isEnabled());
  ASSERT_TRUE(main->prevthumb()->isEnabled());
  const auto paging = [this] {
    return std::pair(main->morethumb()->isEnabled(), main->prevthumb()->isEnabled());
  };
  main->catagory()->setExpanded(2, true);  // TEMP: no pictures yet
  EXPECT_EQ(paging(), std::pair(false, false));
  main->catagory()->setExpanded(1, true);
  EXPECT_EQ(paging(), std::pair(true, false));
  main->catagory()->setExpanded(0, true);  // the library: the strip is emptied
  EXPECT_EQ(paging(), std::pair(false, false));

  // Six pictures on page 1, then an import adds a seventh.
  main->catagory()->setExpanded(1, true);
  model().piccount = 6;
  main->clearthumb();
  main->showthumb();
  EXPECT_EQ(paging(), std::pair(false, false));
  model().piccount = 7;
  main->picrefresh();
  EXPECT_EQ(paging(), std::pair(true, false));
  main->item("viewthumb")->trigger();  // hidden: nothing to page
  EXPECT_EQ(paging(), std::pair(false, false));
}

TEST_F(StripTest, AClickNeverSelectsARowBeyondTheList) {
  open(7);
  main->morethumb()->click();
  main->pics()->setCurrentRow(6);
  emit grid()->cellClicked(0, 4);
  EXPECT_EQ(main->pics()->currentRow(), 6);
  main->pics()->clear();  // the tree folded the album away
  emit grid()->cellClicked(1, 1);
  EXPECT_EQ(main->pics()->currentRow(), -1);
}

TEST_F(StripTest, AMissingOrUnreadableThumbnailLeavesItsCellEmpty) {
  open(3);
  writeFile(libraryDir() / "PICS" / "P2.THB", "not a bitmap");
  std::filesystem::remove(libraryDir() / "PICS" / "P3.THB");
  main->item("viewthumb")->trigger();
  main->item("viewthumb")->trigger();  // shown again: page 1 is loaded anew
  const auto pixmap = [&](int c) { return static_cast<QLabel*>(grid()->cellWidget(0, c))->pixmap(); };
  EXPECT_FALSE(pixmap(1).isNull());
  EXPECT_TRUE(pixmap(2).isNull());
  EXPECT_TRUE(pixmap(3).isNull());
  EXPECT_EQ(caption(3), "P3");
}

// The next page is read while the window waits; a thumbnail written anew or removed since then
// shows as its file now is.
TEST_F(StripTest, ThePageReadAheadShowsEachThumbnailAsItsFileNowIs) {
  open(9);
  main->show();
  QCoreApplication::processEvents();  // the window is idle: page 2 is read ahead
  QImage red(70, 50, QImage::Format_RGB888);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(path("PICS/P7.THB")), "BMP"));
  std::filesystem::remove(libraryDir() / "PICS" / "P8.THB");
  main->morethumb()->click();
  const auto pixmap = [&](int c) { return static_cast<QLabel*>(grid()->cellWidget(0, c))->pixmap(); };
  ASSERT_EQ(caption(1), "P7");
  EXPECT_EQ(pixmap(1).size(), QSize(70, 50));
  EXPECT_EQ(pixmap(1).toImage().pixelColor(35, 25), QColor(Qt::red));
  EXPECT_TRUE(pixmap(2).isNull());
  EXPECT_EQ(pixmap(3).toImage().pixelColor(10, 10), QColor(Qt::green)) << "read ahead, unchanged";
}

// A thumbnail far wider than high keeps a line of dots in its cell, read either way.
TEST_F(StripTest, AVeryThinThumbnailStillShows) {
  const auto thin = [] {
    QImage image(400, 2, QImage::Format_RGB888);
    image.fill(Qt::red);
    return image;
  };
  open(2, thin);
  thin().save(QString::fromStdString(path("PICS/P2.THB")), "PNG");  // for the general reader
  main->item("viewthumb")->trigger();
  main->item("viewthumb")->trigger();
  for (int c = 1; c <= 2; ++c) {
    const QPixmap shown = static_cast<QLabel*>(grid()->cellWidget(0, c))->pixmap();
    ASSERT_FALSE(shown.isNull()) << "column " << c;
    EXPECT_EQ(shown.height(), 1) << "column " << c;
    EXPECT_EQ(shown.toImage().pixelColor(shown.width() / 2, 0), QColor(Qt::red)) << "column " << c;
  }
}

}  // namespace
}  // namespace fotivo::test
