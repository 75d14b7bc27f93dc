// The album tree: its notifications, and opening albums and libraries from it.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>

#include "app/main_window.h"
#include "app/outline.h"
#include "tests/support/library_entries.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

// Main with HOLIDAY (two pictures) and TEMP (no picture index), then the library ARCHIVE
// with its TEMP.
class AlbumTreeTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    const std::string dir = libraryDir().string();
    for (const char* album : {"HOLIDAY", "TEMP", "ARCHIVE", "ARCHIVE/TEMP"})
      fs::create_directories(libraryDir() / album);
    writeFile(libraryDir() / "LIBIDX.IDX",
              "#TRUE#,\"Main\",\" Main library\",\"" + dir + "\"\r\n"
              "#FALSE#,\"HOLIDAY\",\"Summer 97\",\"" + dir + "/HOLIDAY\"\r\n"
              "#FALSE#,\"TEMP\",\" Work in process\",\"" + dir + "/TEMP\"\r\n"
              "#TRUE#,\"ARCHIVE\",\"Old prints\",\"" + dir + "/ARCHIVE\"\r\n"
              "#FALSE#,\"TEMP\",\" Work in process\",\"" + dir + "/ARCHIVE/TEMP\"\r\n");
    writeFile(libraryDir() / "HOLIDAY" / "PHOTOIDX.IDX",
              "\"SUNSET\",\"Beach at evening\",\"" + dir + "/HOLIDAY/SUNSET.JPG\",\"" + dir +
                  "/HOLIDAY/SUNSET.THB\"\r\n\"DUNES\",\"\",\"" + dir + "/HOLIDAY/DUNES.JPG\",\"" +
                  dir + "/HOLIDAY/DUNES.THB\"\r\n");
    main = std::make_unique<Main>(seam);
    main->startup();
    ASSERT_EQ(tree().listCount(), 5);
  }
  void TearDown() override {
    main.reset();
    WidgetTest::TearDown();
  }

  Outline& tree() { return *main->catagory(); }
  QStringList picRows() {
    QStringList rows;
    for (int r = 0; r < main->pics()->count(); ++r) rows << main->pics()->item(r)->text();
    return rows;
  }
  // Clicks a row as the user would, on its text or on its picture.
  void click(int row, bool onPicture) {
    main->show();
    QTreeWidget* view = tree().view();
    QTreeWidgetItemIterator it(view);
    for (int r = 0; r < row; ++r) ++it;
    QTreeWidgetItem* item = *it;
    const QRect rect = view->visualItemRect(item);
    // A library's picture lies beside its fold arrow.
    const int picture = rect.left() + (item->parent() == nullptr ? 6 : 0) + 8;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(onPicture ? picture : rect.left() + 45, rect.center().y()));
  }

  std::unique_ptr<Main> main;
};

TEST_F(AlbumTreeTest, TreeShowsHeadersAtLevelOneAndAlbumsAtLevelTwo) {
  const std::pair<QString, int> rows[] = {
      {"Main", 1}, {"HOLIDAY", 2}, {"TEMP", 2}, {"ARCHIVE", 1}, {"TEMP", 2}};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(tree().text(r), rows[r].first);
    EXPECT_EQ(tree().indent(r), rows[r].second);
  }
  EXPECT_TRUE(tree().expanded(0));
  EXPECT_FALSE(tree().expanded(3));
}

TEST_F(AlbumTreeTest, ClickingAnAlbumOpensIt) {
  click(1, false);
  const Model& model = main->state().model;
  EXPECT_EQ(tree().listIndex(), 1);
  EXPECT_EQ(model.curalbum, 1);
  EXPECT_EQ(model.albumdir, (libraryDir() / "HOLIDAY").string());
  EXPECT_EQ(model.piccount, 2);
  EXPECT_EQ(main->Frame2()->title(), "Current Album is HOLIDAY");
  EXPECT_EQ(main->Label1()->text(), "Summer 97");
  EXPECT_EQ(picRows(), (QStringList{"SUNSET  << Beach at evening  >>", "DUNES  <<   >>"}));
  EXPECT_EQ(main->pics()->currentRow(), 0);
  EXPECT_EQ(tree().pictureType(1), Outline::OpenFolder);
  EXPECT_EQ(tree().pictureType(0), Outline::ClosedFolder) << "the previous curalbum row, 0";
  EXPECT_EQ(main->Frame1()->title(), "Active Library is Main");

  // An album without a picture index opens empty, and keeps nothing of the previous one.
  click(2, true);
  EXPECT_EQ(model.curalbum, 2);
  EXPECT_EQ(model.piccount, 0);
  EXPECT_TRUE(picRows().isEmpty());
  EXPECT_EQ(main->Frame2()->title(), "Current Album is TEMP");
  EXPECT_EQ(tree().pictureType(1), Outline::ClosedFolder);
  EXPECT_EQ(tree().pictureType(2), Outline::OpenFolder);
  EXPECT_FALSE(fs::exists(libraryDir() / "TEMP" / "PHOTOIDX.IDX"));
}

// Every name shows whole: within the row's room, and within the viewport unless it is too wide
// for any readable font, then the view scrolls sideways to it; each row's tip gives its name.
void expectNamesShowWhole(QTreeWidget* view) {
  EXPECT_GE(view->font().pointSizeF(), 7.0);
  QTreeWidgetItemIterator it(view);
  for (; *it != nullptr; ++it) {
    QTreeWidgetItem* item = *it;
    if (item->parent() != nullptr && !item->parent()->isExpanded()) continue;
    const QModelIndex index = view->model()->index(view->indexFromItem(item).row(), 0,
                                                   view->indexFromItem(item).parent());
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = QFontMetrics(view->font());
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
    const int needed = view->itemDelegate()->sizeHint(option, index).width();
    const QRect shown = view->visualItemRect(item);
    SCOPED_TRACE(item->text(0).toStdString());
    EXPECT_LE(needed, shown.width());
    // Twelve of the widest letter, or a tab's room, fit in no readable font: they scroll into sight.
    const bool tooWide = item->text(0).startsWith("WWW") || item->text(0).contains('\t');
    const int scrolled = tooWide ? view->horizontalScrollBar()->maximum() : 0;
    EXPECT_LE(shown.left() + needed, view->viewport()->width() + scrolled);
    EXPECT_TRUE(item->toolTip(0).contains(item->text(0)));
  }
}

// The longest names, twelve characters, show whole in the narrow tree without scrolling, in a
// font no smaller than the smallest.
TEST_F(AlbumTreeTest, TheLongestNamesShowWhole) {
  Model& model = main->state().model;
  const std::string dir = libraryDir().string();
  for (const char* name : {"HOLIDAY1", "HOLIDAY2", "HOLIDAY2024X", "WWWWWWWWWWWW"})
    insertentry(model, 1, {false, name, std::string(name) + " trip", dir + "/" + name});
  insertentry(model, model.liblast + 1, {true, "LIBRARY2024X", "Big one", dir + "/LIBRARY2024X"});
  main->catrefresh();
  tree().setExpanded(0, true);
  main->show();
  EXPECT_EQ(tree().geometry(), QRect(7, 0, 99, 267)) << "the tree keeps its place and size";
  expectNamesShowWhole(tree().view());
  ASSERT_EQ(tree().text(2), "HOLIDAY2024X");
  EXPECT_EQ(tree().view()->topLevelItem(0)->child(1)->toolTip(0), "HOLIDAY2024X\nHOLIDAY2024X trip");
}

// A name too wide for any readable font scrolls, and leaves the other names the font they
// had without it.
TEST_F(AlbumTreeTest, ANameTooWideForAnyFontLeavesTheOthersTheirFont) {
  Model& model = main->state().model;
  const std::string dir = libraryDir().string();
  tree().setExpanded(0, true);
  main->show();
  const QFont fitted = tree().view()->font();
  ASSERT_GT(fitted.pointSizeF(), 7.0);
  insertentry(model, 1, {false, "WWWWWWWWWWWWWWWWWWWW", "", dir + "/WIDE"});
  main->catrefresh();
  tree().setExpanded(0, true);
  EXPECT_EQ(tree().view()->font(), fitted);
  EXPECT_GT(tree().view()->horizontalScrollBar()->maximum(), 0);
}

// A large library's window shows before every name has been laid out: its names are fitted on
// their letters' advances, then laid out once the tree is painted. Names whose letter pairs
// move closer (AV, Ta, LT, Yo) or not at all, near the room and beyond it, and a name with a
// tab (from an index written elsewhere), keep the font and column they first showed with.
TEST_F(AlbumTreeTest, NamesFittedBeforeTheFirstPaintStayAsTheyShowed) {
  Model& model = main->state().model;
  const std::string dir = libraryDir().string();
  const char* names[] = {"TAVERN AVA", "Tall Avenue", "YOUR LT AVA", "ALBUM511",
                         "WWWWWWWWWWWW", "Ty Yo To Va", "TAB\tIN NAME"};
  for (int i = 0; i < 300; ++i) {
    const std::string name = i < 7 ? names[i] : "ALBUM" + std::to_string(100 + i);
    insertentry(model, 1, {false, name, "", dir + "/" + name});
  }
  main->catrefresh();
  tree().setExpanded(0, true);
  main->show();
  QTreeWidget* view = tree().view();
  const QFont shown = view->font();
  const int column = view->columnWidth(0);
  expectNamesShowWhole(view);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
  QTest::qWait(20);  // the paint, then the names laid out after it
  EXPECT_EQ(view->font(), shown);
  EXPECT_EQ(view->columnWidth(0), column);
  expectNamesShowWhole(view);
}

// The tree's own delegate, counting the rows it is asked to measure.
class CountingSizes : public QAbstractItemDelegate {
 public:
  explicit CountingSizes(QAbstractItemDelegate* own) : own_(own) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    own_->paint(painter, option, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ++measured;
    return own_->sizeHint(option, index);
  }
  mutable int measured = 0;

 private:
  QAbstractItemDelegate* own_;
};

// Before the first paint the names of a large library, which fit in a smaller font, are fitted
// on their letters' advances without laying out each: the library row's fold arrow must not
// make the albums' guesses wider than their rows.
TEST_F(AlbumTreeTest, ALargeLibraryShowsWithoutLayingOutEachName) {
  Model& model = main->state().model;
  const std::string dir = libraryDir().string();
  for (int i = 1; i <= 300; ++i) {
    const std::string name = "ALBUM" + std::to_string(100 + i);
    insertentry(model, 1, {false, name, "", dir + "/" + name});
  }
  main->catrefresh();
  tree().setExpanded(0, true);
  QTreeWidget* view = tree().view();
  QAbstractItemDelegate* own = view->itemDelegate();
  CountingSizes counting(own);
  view->setItemDelegate(&counting);
  main->show();
  EXPECT_LT(counting.measured, 40);
  expectNamesShowWhole(view);
  view->setItemDelegate(own);
}

// Rows are one line high, all alike, except that of a name read with a line break in it (from
// an index written elsewhere), which shows both lines.
TEST_F(AlbumTreeTest, ANameWithALineBreakShowsInATallerRow) {
  Model& model = main->state().model;
  const std::string dir = libraryDir().string();
  insertentry(model, 1, {false, "TWO\r\nLINES", "", dir + "/TWO"});
  main->catrefresh();
  tree().setExpanded(0, true);
  main->show();
  QTreeWidget* view = tree().view();
  QTreeWidgetItem* library = view->topLevelItem(0);
  ASSERT_EQ(library->child(0)->text(0), "TWO\r\nLINES");
  const int oneLine = view->visualItemRect(library->child(1)).height();
  EXPECT_EQ(view->visualItemRect(library).height(), oneLine);
  EXPECT_GT(view->visualItemRect(library->child(0)).height(), oneLine * 3 / 2);
}

// The open folder, of the active library and of the open album, looks different from a closed one.
TEST_F(AlbumTreeTest, OpenAndClosedFoldersLookDifferent) {
  QTreeWidget* view = tree().view();
  const QSize side = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
  const auto picture = [&](int row) {
    QTreeWidgetItemIterator it(view);
    for (int r = 0; r < row; ++r) ++it;
    return (*it)->icon(0).pixmap(side).toImage();
  };
  ASSERT_EQ(tree().pictureType(0), Outline::OpenFolder);  // the active library
  ASSERT_EQ(tree().pictureType(3), Outline::ClosedFolder);
  const QImage open = picture(0), closed = picture(3);
  ASSERT_FALSE(open.isNull());
  int differing = 0;
  for (int y = 0; y < open.height(); ++y)
    for (int x = 0; x < open.width(); ++x) differing += open.pixel(x, y) != closed.pixel(x, y);
  EXPECT_GT(differing, open.width() * open.height() / 8) << "visibly, not by a dot or two";

  tree().setExpanded(1, true);
  ASSERT_EQ(tree().pictureType(1), Outline::OpenFolder);  // the open album
  EXPECT_EQ(picture(1), open);
  EXPECT_EQ(picture(2), closed);
}

TEST_F(AlbumTreeTest, OpeningAnotherLibraryFoldsTheActiveOneAndKeepsTheOpenAlbum) {
  tree().setListIndex(1);
  tree().setExpanded(1, true);
  ASSERT_EQ(main->pics()->count(), 2);

  tree().setListIndex(3);
  tree().setExpanded(3, true);
  const Model& model = main->state().model;
  EXPECT_FALSE(tree().expanded(0));
  EXPECT_TRUE(tree().expanded(3));
  EXPECT_EQ(main->Frame1()->title(), "Active Library is ARCHIVE");
  EXPECT_EQ(main->Label2()->text(), "Old prints");
  EXPECT_EQ(main->Frame2()->title(), " ");
  EXPECT_EQ(main->Label1()->text(), "");
  EXPECT_EQ(main->pics()->count(), 0);
  EXPECT_EQ(model.actlib, 3);
  EXPECT_EQ(model.actlibhdr, 3);
  EXPECT_EQ(model.curalbum, 1);
  EXPECT_EQ(model.piccount, 2);
  EXPECT_EQ(tree().pictureType(0), Outline::ClosedFolder);
  EXPECT_EQ(tree().pictureType(3), Outline::OpenFolder);
}

TEST_F(AlbumTreeTest, CollapseByTheUserEmptiesTheListAndTheComment) {
  tree().setExpanded(1, true);
  ASSERT_EQ(main->pics()->count(), 2);
  tree().view()->collapseItem(tree().view()->topLevelItem(0));
  EXPECT_FALSE(tree().expanded(0));
  EXPECT_EQ(main->pics()->count(), 0);
  EXPECT_EQ(main->Label1()->text(), "");
  EXPECT_EQ(main->state().model.piccount, 2) << "the album stays open";
}

// A library folds and unfolds by a click on the arrow at its left, which points down while its
// albums show; the arrow takes no room from the names.
TEST_F(AlbumTreeTest, ALibraryFoldsAndUnfoldsByItsArrow) {
  tree().setExpanded(1, true);
  main->show();
  QTreeWidget* view = tree().view();
  QTreeWidgetItem* library = view->topLevelItem(0);
  const QRect row = view->visualItemRect(library);
  const auto arrowDots = [&] {
    const QImage seen = view->viewport()->grab(QRect(row.left(), row.top(), 6, row.height())).toImage();
    int dark = 0;
    for (int y = 0; y < seen.height(); ++y)
      for (int x = 0; x < seen.width(); ++x) dark += qGray(seen.pixel(x, y)) < 128;
    return dark;
  };
  EXPECT_GT(arrowDots(), 4) << "the arrow shows";
  const QPoint arrow(row.left() + 3, row.center().y());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, arrow);
  EXPECT_FALSE(tree().expanded(0));
  EXPECT_FALSE(library->isExpanded());
  EXPECT_EQ(main->pics()->count(), 0) << "the Collapse handling ran";
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, arrow);
  EXPECT_TRUE(tree().expanded(0));
  EXPECT_EQ(main->Frame1()->title(), "Active Library is Main") << "the Expand handling ran";
  EXPECT_EQ(tree().indent(1), 2);
  expectNamesShowWhole(view);
}

TEST_F(AlbumTreeTest, NotificationsArriveForEveryExpansionTheProgramSets) {
  std::vector<std::pair<char, int>> seen;
  tree().onExpand = [&](int row) { seen.push_back({'E', row}); };
  tree().onCollapse = [&](int row) { seen.push_back({'C', row}); };
  tree().onPictureClick = [&](int row) { seen.push_back({'P', row}); };
  tree().onClick = [&] { seen.push_back({'K', tree().listIndex()}); };

  tree().setExpanded(0, true);   // already expanded: Expand again
  tree().setExpanded(1, true);   // an album row
  tree().setExpanded(3, false);  // already collapsed: nothing
  tree().setExpanded(0, false);
  tree().setListIndex(2);        // a selection made by the program: nothing
  click(0, true);
  click(3, false);
  EXPECT_EQ(seen, (std::vector<std::pair<char, int>>{
                      {'E', 0}, {'E', 1}, {'C', 0}, {'P', 0}, {'K', 3}}));
}

TEST_F(AlbumTreeTest, OpeningAnAlbumWithTheStripShownTurnsItToPageOne) {
  struct Strip : ThumbStrip {
    std::vector<std::string> calls;
    Main* main = nullptr;
    void showthumb() override { calls.push_back("show" + std::to_string(main->state().thumbfirst)); }
    void clearthumb() override { calls.push_back("clear"); }
    void updatePaging() override {}
  } strip;
  strip.main = main.get();
  main->setThumbStrip(&strip);
  main->state().thumbson = true;
  main->state().thumbfirst = 7;

  tree().setExpanded(1, true);
  EXPECT_EQ(strip.calls, (std::vector<std::string>{"clear", "show1"}));
  EXPECT_EQ(main->Grid1()->currentRow(), 1);
  EXPECT_EQ(main->Grid1()->currentColumn(), 1);
  strip.calls.clear();
  tree().setExpanded(2, true);
  EXPECT_EQ(strip.calls, (std::vector<std::string>{"clear"}));
  strip.calls.clear();
  tree().setExpanded(3, true);
  EXPECT_EQ(strip.calls, (std::vector<std::string>{"clear"}));
  main->setThumbStrip(nullptr);
}

TEST_F(AlbumTreeTest, ReloadingTheTreeKeepsRowsAndListPositionsTogether) {
  // catrefresh after the list changed: rows follow the list, none expanded.
  Model& model = main->state().model;
  model.liblist[1].name = "BEACH";
  main->catrefresh();
  ASSERT_EQ(tree().listCount(), 5);
  EXPECT_EQ(tree().text(1), "BEACH");
  for (int r = 0; r < 5; ++r) EXPECT_FALSE(tree().expanded(r)) << r;
  // Albums sit under their own header in the view.
  EXPECT_EQ(tree().view()->topLevelItemCount(), 2);
  EXPECT_EQ(tree().view()->topLevelItem(1)->childCount(), 1);
}

// Rows added while the window shows take their place at once; rows placed again, when a row
// changes level, keep the selection.
TEST_F(AlbumTreeTest, RowsTakeTheirPlaceWhileTheWindowShows) {
  main->show();
  main->catrefresh();
  QTreeWidget* view = tree().view();
  ASSERT_EQ(view->topLevelItemCount(), 2);
  EXPECT_EQ(view->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(view->topLevelItem(1)->childCount(), 1);
  tree().setListIndex(4);
  tree().setIndent(1, 1);
  EXPECT_EQ(view->topLevelItemCount(), 3);
  EXPECT_EQ(view->topLevelItem(1)->text(0), "HOLIDAY");
  EXPECT_EQ(view->topLevelItem(1)->childCount(), 1);
  EXPECT_EQ(tree().listIndex(), 4);
}

}  // namespace
}  // namespace fotivo::test
