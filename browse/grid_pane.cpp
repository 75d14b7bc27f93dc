/*
 * Lays a thumbnail grid over the main window's picture list, in its place, and keeps the two in
 * step. An event filter keeps the pane on the list's geometry. A single-shot timer refills the
 * grid when the list's model changes. Current rows are mirrored both ways, guarded by syncing_ so
 * neither change echoes back. Opening, deleting and the menu first select the same picture in the
 * list, then trigger the main window's own actions. Cells dropped on an album in the tree are
 * copied there. The zoom and whether the grid is shown persist in browse.conf.
 */
#include "browse/grid_pane.h"

#include <QAction>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "albums/picture_ops.h"
#include "app/busy_pointer.h"
#include "app/main_window.h"
#include "app/outline.h"
#include "browse/picture_grid.h"
#include "library/window_place.h"

namespace fotivo {

namespace {

constexpr const char *gridKey = "browse/grid", *zoomKey = "browse/zoom";

// The rows a drag of grid cells carries.
std::vector<int> draggedRows(const QMimeData* data) {
  std::vector<int> rows;
  // Lines that do not parse as a number are dropped.
  for (const QByteArray& line : data->data(gridDragType).split('\n'))
    if (bool number = false; line.toInt(&number), number) rows.push_back(line.toInt());
  return rows;
}

}  // namespace

QString gridsettingsfile() { return QString::fromStdString(userconfigdir() + "/browse.conf"); }

GridPane::GridPane(Main& main, ThumbnailCache cache) : QObject(&main), main_(main), loader_(std::move(cache)) {
  // The pane shares the list's parent, so place() can copy the list's geometry in the same
  // coordinates.
  pane_ = new QWidget(main.pics()->parentWidget());
  pane_->setObjectName("gridPane");
  pane_->hide();
  auto* column = new QVBoxLayout(pane_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  grid_ = new PictureGrid(model_, loader_, pane_);
  column->addWidget(grid_, 1);
  auto* zoomRow = new QHBoxLayout;
  zoomRow->addStretch(1);
  auto* zoomLabel = new QLabel(tr("Zoom"), pane_);
  zoomRow->addWidget(zoomLabel);
  slider_ = new QSlider(Qt::Horizontal, pane_);
  slider_->setObjectName("gridZoom");
  slider_->setAccessibleName(tr("Thumbnail size"));
  slider_->setRange(GridLayout::leastzoom, GridLayout::mostzoom);
  slider_->setFixedWidth(160);
  zoomLabel->setBuddy(slider_);
  zoomRow->addWidget(slider_);
  column->addLayout(zoomRow);

  const QSettings settings(gridsettingsfile(), QSettings::IniFormat);
  grid_->setZoom(settings.value(zoomKey, grid_->zoom()).toInt());
  // The slider takes the zoom the grid ended up with, not the raw stored value.
  slider_->setValue(grid_->zoom());
  // The slider drives the grid's zoom, and the grid's zoomChanged sets the slider and saves the
  // setting. QAbstractSlider emits valueChanged only when the value changes, so this does not
  // loop.
  connect(slider_, &QSlider::valueChanged, grid_, &PictureGrid::setZoom);
  connect(grid_, &PictureGrid::zoomChanged, this, [this](int zoom) {
    slider_->setValue(zoom);
    QSettings(gridsettingsfile(), QSettings::IniFormat).setValue(zoomKey, zoom);
  });

  // Single-shot: each list signal restarts it, so a burst of changes leads to one fill once
  // control returns to the event loop.
  refill_.setSingleShot(true);
  connect(&refill_, &QTimer::timeout, this, [this] {
    // The all-pictures view does not show the open album, so changes to the list do not refill it.
    if (shown() && !allPictures_) fill();
  });
  // The list is rebuilt whenever the open album or its pictures change: the grid follows.
  QAbstractItemModel* list = main.pics()->model();
  const auto refill = [this] { refill_.start(); };
  connect(list, &QAbstractItemModel::modelReset, this, refill);
  connect(list, &QAbstractItemModel::rowsInserted, this, refill);
  connect(list, &QAbstractItemModel::rowsRemoved, this, refill);
  connect(list, &QAbstractItemModel::dataChanged, this, refill);
  connect(main.pics(), &QListWidget::currentRowChanged, this, &GridPane::listCurrentChanged);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { gridCurrentChanged(current.row()); });

  connect(grid_, &PictureGrid::opened, this, [this](int row) {
    // Viewing is triggered only when the list now holds the same picture as current.
    if (selectInList(row)) main_.item("viewprintpix")->trigger();
  });
  connect(grid_, &PictureGrid::deleteAsked, this, [this] {
    if (!selectInList(grid_->currentIndex().row())) return;
    main_.item("delpix")->trigger();
    // In all-pictures mode the timer never refills, so the grid is refilled here after the
    // deletion.
    if (allPictures_) fill();
  });
  connect(grid_, &PictureGrid::menuAsked, this, [this](const QPoint& where) {
    QMenu* menu = main_.Photodetail();
    // The menu is disabled when there is no current cell or its picture cannot be found in the
    // list, since its actions work on the list's current picture.
    menu->setEnabled(grid_->currentIndex().isValid() && selectInList(grid_->currentIndex().row()));
    menu->popup(where);
  });

  // The list is watched for moves and resizes, and the tree's viewport for drags and drops.
  main.pics()->installEventFilter(this);
  QTreeWidget* tree = main.catagory()->view();
  tree->setAcceptDrops(true);
  tree->viewport()->setAcceptDrops(true);
  tree->viewport()->installEventFilter(this);

  connect(main.item("thumbnailGrid"), &QAction::triggered, this, &GridPane::showGrid);
  connect(main.item("allPictures"), &QAction::triggered, this, &GridPane::showAllPictures);
  // The grid comes back at start-up when it was shown last time.
  if (settings.value(gridKey, false).toBool()) showGrid(true);
}

GridPane::~GridPane() = default;

bool GridPane::shown() const { return !pane_->isHidden(); }

void GridPane::showGrid(bool shown) {
  // The action and the setting are updated before the early return below, so they stay in step
  // even when the shown state does not change.
  main_.item("thumbnailGrid")->setChecked(shown);
  QSettings(gridsettingsfile(), QSettings::IniFormat).setValue(gridKey, shown);
  // Hiding the grid also leaves all-pictures mode.
  if (!shown && allPictures_) {
    allPictures_ = false;
    main_.item("allPictures")->setChecked(false);
  }
  if (shown == this->shown()) return;
  pane_->setVisible(shown);
  main_.pics()->setVisible(!shown);
  if (!shown) {
    // Clearing the model on hide drops the items while the grid is not shown.
    model_.setItems({});
    return;
  }
  // A window of its first size leaves the grid a row of small cells: it grows to give it room.
  if (!main_.isMaximized() && !main_.isFullScreen() && main_.screen() != nullptr) {
    // For example, 1920x1080 available gives room of 1728x972, so the target stays 1280x860.
    // expandedTo only grows the window, never shrinks it.
    const QSize room = main_.screen()->availableGeometry().size() * 0.9;
    main_.resize(main_.size().expandedTo(QSize(1280, 860).boundedTo(room)));
  }
  // The pane takes the list's place before it is filled.
  place();
  fill();
  grid_->setFocus();
}

void GridPane::showAllPictures(bool all) {
  allPictures_ = all;
  main_.item("allPictures")->setChecked(all);
  // While hidden, showGrid(true) does the fill, and allPictures_ stays set because showGrid clears
  // it only when hiding.
  if (!shown())
    showGrid(true);
  else
    fill();
}

void GridPane::place() { pane_->setGeometry(main_.pics()->geometry()); }

void GridPane::fill() {
  const Model& model = main_.state().model;
  if (allPictures_) {
    BusyPointer busy;
    Problems problems;
    std::vector<std::string> albums;
    // The names are indexed by liblist position, so each GridItem's album indexes them for
    // tooltips.
    for (int p = 0; p <= model.liblast; ++p) albums.push_back(model.liblist[std::size_t(p)].name);
    model_.setItems(libraryitems(model, libraryheader(model, model.actlib), problems), std::move(albums));
    main_.report(problems, "All Pictures");
    return;
  }
  model_.setItems(albumitems(model));
  // After an album fill, grid rows match list rows, so the list's current row is carried over.
  listCurrentChanged(main_.pics()->currentRow());
}

void GridPane::gridCurrentChanged(int row) {
  // row is -1 when the grid's current index is cleared, and that is not mirrored.
  if (syncing_ || row < 0) return;
  selectInList(row);
}

void GridPane::listCurrentChanged(int row) {
  // In all-pictures mode grid rows do not correspond to list rows. A row beyond the grid means the
  // list has changed and the grid has not yet been refilled.
  if (syncing_ || !shown() || allPictures_ || row >= model_.rowCount()) return;
  syncing_ = true;
  if (row < 0)
    grid_->selectionModel()->clear();
  else
    grid_->selectionModel()->setCurrentIndex(model_.index(row), QItemSelectionModel::ClearAndSelect);
  syncing_ = false;
}

// Makes the picture of the cell at row the selected picture of the list, opening its album
// first when it is another; false when it is no longer there.
bool GridPane::selectInList(int row) {
  if (row < 0 || row >= model_.rowCount()) return false;
  const GridItem& cell = model_.item(row);
  Model& model = main_.state().model;
  syncing_ = true;
  // A changed curalbum switches the album, and the search below then runs on the refreshed
  // piclist.
  if (cell.album != model.curalbum) main_.catagory()->setExpanded(cell.album, true);
  int found = -1;
  // The picture is matched by its image file, not by row. piclist starts at 1, so the list row is
  // i-1.
  for (int i = 1; i <= model.piccount && found < 0; ++i)
    if (model.piclist[std::size_t(i)].imagefile == cell.picture.imagefile) found = i - 1;
  if (found >= 0) main_.pics()->setCurrentRow(found);
  syncing_ = false;
  return found >= 0;
}

bool GridPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == main_.pics()) {
    // The pane follows the list's geometry; the list still gets the event.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) place();
    return false;
  }
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      const int p = main_.catagory()->rowAt(drag->position().toPoint());
      const Model& model = main_.state().model;
      // Drops are accepted only over rows inside liblist that are albums, not library headers.
      if (drag->mimeData()->hasFormat(gridDragType) && p >= 0 && p <= model.liblast && !model.liblist[std::size_t(p)].islib) {
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
      } else {
        drag->ignore();
      }
      // Drag events on the viewport are consumed here, so the tree's own drag handling never sees
      // them.
      return true;
    }
    case QEvent::Drop:
      dropOnTree(static_cast<QDropEvent*>(event));
      return true;
    default:
      return false;
  }
}

// Pictures dropped on an album of the tree are copied there as "Copy picture to another
// album" copies them.
void GridPane::dropOnTree(QDropEvent* event) {
  // return with event->ignore() works because both return void.
  if (!event->mimeData()->hasFormat(gridDragType)) return event->ignore();
  const int p = main_.catagory()->rowAt(event->position().toPoint());
  if (p < 0) return event->ignore();
  std::vector<picentry> pictures;
  for (int row : draggedRows(event->mimeData()))
    if (row >= 0 && row < model_.rowCount()) pictures.push_back(model_.item(row).picture);
  event->setDropAction(Qt::CopyAction);
  event->accept();
  for (const picentry& picture : pictures) copypicture(main_, picture, p);
}

// GridPane is parented to main, which owns and deletes it.
void installBrowse(Main& main) { new GridPane(main, ThumbnailCache::user()); }

}  // namespace fotivo
