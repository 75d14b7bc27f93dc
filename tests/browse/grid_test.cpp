/*
 * Checks the thumbnail grid that GridPane shows in place of the main window's picture list, over
 * albums built by the albums fixture. Each picture is added as a one-colour PNG plus a BMP small
 * rendition and appended to its album's file. Tests then open the album, build the pane, switch
 * the grid on with the thumbnailGrid item, and use settle() to wait until the loader has no
 * thumbnails waiting before sampling pixels. The grid and the list share one current picture, so
 * keys, clicks, the viewer, delete and album changes are checked through either. Zoom and the grid
 * choice are kept as the user's settings.
 */
#include <sys/stat.h>
#include <utime.h>

#include <QAction>
#include <QDropEvent>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "albums/picture_ops.h"
#include "app/outline.h"
#include "browse/grid_model.h"
#include "browse/grid_pane.h"
#include "browse/picture_grid.h"
#include "library/index_update.h"
#include "media/media.h"
#include "tests/albums/albums_fixture.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;

class GridTest : public AlbumsTest {
 protected:
  // After the base set-up and start(), the picture operations and media are installed on the
  // window and it is sized so the grid has a fixed room.
  void SetUp() override {
    AlbumsTest::SetUp();
    start();
    installPictureOps(*main);
    installMedia(*main);
    main->resize(1280, 860);
  }
  // A picture of one colour in the album at liblist position p, its file dated when.
  void addPicture(int p, const std::string& name, QColor colour, time_t when = 1600000000) {
    // Writes a 300 x 200 PNG and a 96 x 64 BMP of the same colour. Both access and modification
    // times of the PNG are set to when, which is what orders the all-pictures view. The entry
    // records name, comment, picture file and small rendition.
    const std::string dir = model().liblist[std::size_t(p)].dir;
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(colour);
    const std::string file = dir + "/" + name + ".PNG";
    ASSERT_TRUE(image.save(QString::fromStdString(file)));
    ASSERT_TRUE(image.scaled(96, 64).save(QString::fromStdString(dir + "/" + name + ".BMP"), "BMP"));
    const utimbuf times{when, when};
    ::utime(file.c_str(), &times);
    ASSERT_TRUE(appendpicture(libraryfile(model(), p), dir, {name, "comment of " + name, file, dir + "/" + name + ".BMP"}).done);
  }
  void addAlbum(const QString& name) {
    // The dialog's answer is prepared before the trigger, since Addcat asks for the album name in
    // a modal dialog.
    confirmDialog(name);
    main->item("Addcat")->trigger();
  }
  // The liblist position of an album.
  int album(const std::string& name) {
    // Scans liblist up to liblast inclusive and returns -1 when no album has that name.
    for (int p = 0; p <= model().liblast; ++p)
      if (model().liblist[std::size_t(p)].name == name) return p;
    return -1;
  }
  void showGrid() {
    // The thumbnail cache lives under the test's own path. The window is shown before the trigger
    // so the grid gets real geometry.
    pane = new GridPane(*main, ThumbnailCache(path("cache")));
    main->show();
    main->item("thumbnailGrid")->trigger();
  }
  // Until every thumbnail asked for is made and drawn.
  void settle() {
    // Events are pumped first so requests are queued, then the loader is waited on, for up to 20
    // seconds, until it has nothing waiting. A last pump lets finished thumbnails be painted.
    QCoreApplication::processEvents();
    QTRY_COMPARE_WITH_TIMEOUT(pane->grid()->loader().waiting(), 0, 20000);
    QCoreApplication::processEvents();
  }
  QRgb cellCentre(const QImage& shot, int row) {
    // Samples the point 8 points below the cell's top plus half the zoom, at the cell's horizontal
    // middle, scaled to device pixels. For a cell at (0, 0), 104 wide, at zoom 96 this is (52,
    // 56), or (104, 112) on a screen of ratio 2.
    const QRect cell = pane->grid()->visualRect(pane->grid()->model()->index(row, 0));
    const int zoom = pane->grid()->zoom();
    const QPoint centre(cell.left() + cell.width() / 2, cell.top() + 8 + zoom / 2);
    return shot.pixel(centre * shot.devicePixelRatio());
  }
  void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(pane->grid(), Qt::Key(k), modifiers); }
  int current() { return pane->grid()->currentIndex().row(); }

  GridPane* pane = nullptr;
};

TEST_F(GridTest, ShowsTheOpenAlbumsPicturesByTheirPixelsInPlaceOfTheList) {
  addPicture(1, "RED", Qt::red);
  addPicture(1, "GREEN", Qt::green);
  addPicture(1, "BLUE", Qt::blue);
  main->openEntry(1);
  showGrid();
  EXPECT_TRUE(main->item("thumbnailGrid")->isChecked());
  EXPECT_TRUE(main->pics()->isHidden());
  // The grid's container takes exactly the hidden list's rectangle.
  EXPECT_EQ(pane->grid()->parentWidget()->geometry(), main->pics()->geometry());
  settle();
  const QImage shot = pane->grid()->viewport()->grab().toImage();
  EXPECT_EQ(cellCentre(shot, 0), qRgb(255, 0, 0));
  EXPECT_EQ(cellCentre(shot, 1), qRgb(0, 255, 0));
  EXPECT_EQ(cellCentre(shot, 2), qRgb(0, 0, 255));
  EXPECT_EQ(pane->grid()->model()->index(1, 0).data(Qt::ToolTipRole).toString(), "comment of GREEN");
  // Kept in the user's cache, nothing beside the pictures.
  // Made for the screen's dots: twice the points on a screen of twice the dots.
  EXPECT_EQ(pane->grid()->thumbnailDots(), qRound(pane->grid()->zoom() * pane->grid()->devicePixelRatioF()));
  EXPECT_TRUE(fs::exists(path("cache/") + thumbnailfolderfor(pane->grid()->thumbnailDots()).name));
  EXPECT_FALSE(fs::exists(model().liblist[1].dir + "/.thumbnails"));

  // The choice is the user's setting: the next start shows the grid again.
  EXPECT_TRUE(QSettings(gridsettingsfile(), QSettings::IniFormat).value("browse/grid").toBool());
  main->item("thumbnailGrid")->trigger();
  EXPECT_FALSE(main->pics()->isHidden());
  EXPECT_FALSE(QSettings(gridsettingsfile(), QSettings::IniFormat).value("browse/grid").toBool());
}

TEST_F(GridTest, ZoomFollowsTheKeysAndTheSlider) {
  addPicture(1, "RED", Qt::red);
  main->openEntry(1);
  showGrid();
  pane->grid()->setZoom(160);
  // From 160, Ctrl+Plus goes to the next step, 192, and the slider follows; two Ctrl+Minus presses
  // go back through 160 to 128.
  key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(pane->grid()->zoom(), 192);
  EXPECT_EQ(pane->zoomSlider()->value(), 192);
  key(Qt::Key_Minus, Qt::ControlModifier);
  key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(pane->grid()->zoom(), 128);
  // The slider may set a zoom between steps, and it is taken as given.
  pane->zoomSlider()->setValue(300);
  EXPECT_EQ(pane->grid()->zoom(), 300);
  // The row's cells share its width, and the first of the next row starts it.
  const int columns = pane->grid()->columns();
  // The cells share the viewport's width, allowing up to one point lost per column to rounding.
  EXPECT_GE(pane->grid()->gridSize().width() * columns, pane->grid()->viewport()->width() - columns);
  // One picture more than a row holds, so the last one must start the next row at x 0.
  for (int i = 0; i <= columns; ++i) addPicture(1, "P" + std::to_string(i), Qt::gray);
  main->openEntry(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(pane->grid()->visualRect(pane->grid()->model()->index(columns, 0)).x(), 0);
  EXPECT_GT(pane->grid()->visualRect(pane->grid()->model()->index(columns - 1, 0)).x(), 0);
  EXPECT_EQ(QSettings(gridsettingsfile(), QSettings::IniFormat).value("browse/zoom").toInt(), 300);
}

TEST_F(GridTest, SelectionKeysMoveTheSelectedPictureOfTheList) {
  for (int i = 0; i < 10; ++i) addPicture(1, "P" + std::to_string(i), Qt::gray);
  main->openEntry(1);
  showGrid();
  // At zoom 96, ten pictures must span more than one row but fit on one page. So Down moves by one
  // row, while PageDown and PageUp reach the last and first pictures.
  pane->grid()->setZoom(96);
  const int columns = pane->grid()->columns();
  ASSERT_GE(columns, 3);
  ASSERT_LT(columns, 10);
  const struct {
    int from, key;
    Qt::KeyboardModifiers modifiers;
    int current, selected;
  } cases[] = {
      {0, Qt::Key_Right, Qt::NoModifier, 1, 1},
      {0, Qt::Key_Down, Qt::NoModifier, columns, 1},
      {columns, Qt::Key_Up, Qt::NoModifier, 0, 1},
      {3, Qt::Key_End, Qt::NoModifier, 9, 1},
      {9, Qt::Key_Home, Qt::NoModifier, 0, 1},
      {0, Qt::Key_PageDown, Qt::NoModifier, 9, 1},
      {9, Qt::Key_PageUp, Qt::NoModifier, 0, 1},
      {0, Qt::Key_Right, Qt::ShiftModifier, 1, 2},
      {9, Qt::Key_Home, Qt::ShiftModifier, 0, 10},
      {4, Qt::Key_A, Qt::ControlModifier, 4, 10},
  };
  for (const auto& c : cases) {
    // Each case first clicks its starting cell, which leaves exactly one picture selected, then
    // presses the key. Shift extends the selection from there, and Ctrl+A selects all ten without
    // moving the current cell.
    QTest::mouseClick(pane->grid()->viewport(), Qt::LeftButton, {},
                      pane->grid()->visualRect(pane->grid()->model()->index(c.from, 0)).center());
    key(c.key, c.modifiers);
    EXPECT_EQ(current(), c.current) << "key " << c.key << " from " << c.from;
    EXPECT_EQ(int(pane->grid()->selectionModel()->selectedIndexes().size()), c.selected) << "key " << c.key;
    // The list's current row moves with the grid's current cell.
    EXPECT_EQ(main->pics()->currentRow(), c.current) << "key " << c.key;
  }
  // And the list's selection shows in the grid.
  main->pics()->setCurrentRow(6);
  EXPECT_EQ(current(), 6);
}

TEST_F(GridTest, ClicksSelectAsInAFileManager) {
  for (int i = 0; i < 6; ++i) addPicture(1, "P" + std::to_string(i), Qt::gray);
  main->openEntry(1);
  showGrid();
  PictureGrid* grid = pane->grid();
  const auto at = [grid](int row) { return grid->visualRect(grid->model()->index(row, 0)).center(); };
  // A plain click selects 1, and Ctrl adds 3. Shift then extends from 3, the last click, to 5,
  // keeping 1, so four are selected and 5 becomes current.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(1));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at(3));
  EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 2);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(5));
  EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 4);  // 1, and 3 to 5
  EXPECT_EQ(main->pics()->currentRow(), 5);
}

TEST_F(GridTest, EnterOpensTheViewerOnThePictureAndDeleteAsksAsTheListDoes) {
  addPicture(1, "RED", Qt::red);
  addPicture(1, "GREEN", Qt::green);
  main->openEntry(1);
  showGrid();
  pane->grid()->setCurrentIndex(pane->grid()->model()->index(1, 0));
  int viewed = -1;
  // While the viewer is open, the hook records which list row it opened on, then hides the dialog
  // so the modal call returns.
  seam.onModal([&](QDialog& dialog) {
    viewed = main->pics()->currentRow();
    dialog.hide();
  });
  key(Qt::Key_Return);
  EXPECT_EQ(viewed, 1);

  seam.answer(ModalSeam::Answer::Ok);
  pane->grid()->setCurrentIndex(pane->grid()->model()->index(1, 0));
  // Delete asks the same question as the list does. The row disappears once the removal completes,
  // which QTRY waits for.
  key(Qt::Key_Delete);
  EXPECT_EQ(seam.messages().back(), "Do you want to delete GREEN?");
  QTRY_COMPARE(pane->grid()->model()->rowCount(), 1);
  EXPECT_EQ(model().piccount, 1);
}

TEST_F(GridTest, PicturesDroppedOnAnAlbumAreCopiedThere) {
  addPicture(1, "RED", Qt::red);
  addPicture(1, "GREEN", Qt::green);
  addAlbum("HOLIDAY");
  const int holiday = album("HOLIDAY"), temp = album("TEMP");
  ASSERT_GE(holiday, 0);
  main->openEntry(temp);
  showGrid();
  // The two cells' drag data is made directly from the model, and the test owns and deletes it.
  QMimeData* dragged = pane->grid()->model()->mimeData({pane->grid()->model()->index(0, 0), pane->grid()->model()->index(1, 0)});
  main->catagory()->setExpanded(0, true);
  QTreeWidget* tree = main->catagory()->view();
  QPoint onAlbum;
  // Scans down the middle of the tree's viewport for the first point whose row is the album, after
  // expanding the root so that row is visible.
  for (int y = 0; y < tree->viewport()->height() && onAlbum.isNull(); ++y)
    if (main->catagory()->rowAt({tree->viewport()->width() / 2, y}) == holiday) onAlbum = {tree->viewport()->width() / 2, y};
  ASSERT_FALSE(onAlbum.isNull());
  QDropEvent drop(onAlbum, Qt::CopyAction, dragged, Qt::LeftButton, {});
  QDragEnterEvent enter(onAlbum, Qt::CopyAction, dragged, Qt::LeftButton, {});
  // The enter event must be accepted before the drop is sent, as a real drag would.
  QCoreApplication::sendEvent(tree->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QCoreApplication::sendEvent(tree->viewport(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  const AlbumUpdate copied = readalbum(model().liblist[std::size_t(holiday)].dir);
  // On failure, the last message the window showed is printed to say why nothing was copied.
  ASSERT_EQ(copied.entries.size(), 2u) << (seam.messages().empty() ? QString() : seam.messages().back()).toStdString();
  EXPECT_EQ(copied.entries[0].name, "RED");
  EXPECT_TRUE(fs::exists(copied.entries[1].imagefile));
  delete dragged;
}

TEST_F(GridTest, AllPicturesShowsTheLibraryNewestFirstAndOpensTheAlbumOfTheChosenOne) {
  addAlbum("HOLIDAY");
  const int holiday = album("HOLIDAY"), temp = album("TEMP");
  // Files dated 1500000000, 1700000000 and 1600000000 across two albums must come out as NEW,
  // MIDDLE, OLD.
  addPicture(temp, "OLD", Qt::red, 1500000000);
  addPicture(holiday, "NEW", Qt::green, 1700000000);
  addPicture(temp, "MIDDLE", Qt::blue, 1600000000);
  main->openEntry(temp);
  showGrid();
  main->item("allPictures")->trigger();
  QAbstractItemModel* cells = pane->grid()->model();
  ASSERT_EQ(cells->rowCount(), 3);
  EXPECT_EQ(cells->index(0, 0).data().toString(), "NEW");
  EXPECT_EQ(cells->index(1, 0).data().toString(), "MIDDLE");
  EXPECT_EQ(cells->index(2, 0).data().toString(), "OLD");
  EXPECT_EQ(cells->index(0, 0).data(Qt::ToolTipRole).toString(), "comment of NEW\nAlbum HOLIDAY");
  settle();
  const QImage shot = pane->grid()->viewport()->grab().toImage();
  EXPECT_EQ(cellCentre(shot, 0), qRgb(0, 255, 0));

  // Choosing a cell opens that picture's album and selects it in the list, whose row is one less
  // than its piclist position. The grid still shows the whole library.
  pane->grid()->setCurrentIndex(cells->index(0, 0));
  EXPECT_EQ(model().curalbum, holiday);
  EXPECT_EQ(model().piclist[std::size_t(main->pics()->currentRow() + 1)].name, "NEW");
  EXPECT_EQ(cells->rowCount(), 3);  // still the whole library
  pane->grid()->setCurrentIndex(cells->index(2, 0));
  EXPECT_EQ(model().curalbum, temp);
  EXPECT_EQ(model().piclist[std::size_t(main->pics()->currentRow() + 1)].name, "OLD");

  // Leaving the grid also clears the allPictures check.
  main->item("thumbnailGrid")->trigger();  // the list again, and the album's pictures next time
  EXPECT_FALSE(main->item("allPictures")->isChecked());
}

TEST_F(GridTest, AnUnreadableFileShowsWhy) {
  addPicture(1, "BROKEN", Qt::red);
  // The PNG is overwritten with a few bytes that do not make a whole picture, while the BMP
  // rendition stays in place.
  test::writeFile(model().liblist[1].dir + "/BROKEN.PNG", "\x89PNG\r\n\x1a\n broken");
  main->openEntry(1);
  showGrid();
  settle();
  // Asking the loader again gives a null image with a problem text.
  const ThumbnailLoader::Shown shown =
      pane->grid()->loader().thumbnail(QString::fromStdString(model().liblist[1].dir + "/BROKEN.PNG"), pane->grid()->thumbnailDots(), 0);
  EXPECT_TRUE(shown.image.isNull());
  EXPECT_FALSE(shown.problem.isEmpty());
  EXPECT_EQ(pane->grid()->loader().waiting(), 0);  // not asked for again
}

}  // namespace
}  // namespace fotivo::test
