/*
 * A wrapping QListView shows the GridModel's rows as equal cells. GridLayout turns the zoom, the
 * viewport's width and the font's height into the cell size, and relayout applies that size
 * whenever the zoom or the width changes. The key, wheel and mouse overrides turn input into zoom
 * steps and into the opened, deleteAsked and menuAsked signals. The ThumbnailLoader is tied in
 * three ways: its made signal repaints a row, a model reset makes it forget its requests, and each
 * scroll or viewport resize passes it the visible rows so that requests for other rows are
 * dropped.
 */
#include "browse/picture_grid.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "browse/grid_delegate.h"
#include "browse/grid_model.h"
#include "browse/thumbnail_loader.h"

namespace fotivo {

PictureGrid::PictureGrid(GridModel& model, ThumbnailLoader& loader, QWidget* parent)
    : QListView(parent), model_(model), loader_(loader) {
  setObjectName("pictureGrid");
  setAccessibleName(tr("Thumbnail grid"));
  // ListMode keeps the cells in model order, and left-to-right flow with wrapping lays them out in
  // rows that reflow with the width.
  setViewMode(QListView::ListMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionRectVisible(true);
  setDragEnabled(true);
  // Pictures can be dragged out as copies, but nothing is dropped onto the grid.
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Always there, so that showing it never changes the width the cells share.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setItemDelegate(new GridDelegate(*this));
  setModel(&model_);
  // A thumbnail can arrive after the model has shrunk or been reset, so rows past the end are
  // ignored rather than turned into indexes.
  connect(&loader_, &ThumbnailLoader::made, this, [this](int row) {
    if (row < model_.rowCount()) update(model_.index(row));
  });
  // After a reset the rows stand for other pictures, so requests queued for the old rows are
  // dropped and old failures are forgotten.
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] { loader_.forgetAsked(); });
  // Sets the grid size for the starting zoom before the first paint.
  relayout();
}

void PictureGrid::setZoom(int zoom) {
  const int before = layout_.zoom();
  layout_.setzoom(zoom);
  // The zoom is compared after setzoom, not with the argument, so a value that leaves GridLayout's
  // zoom unchanged costs no relayout and emits nothing.
  if (layout_.zoom() == before) return;
  // The current cell stays in view as the cells grow or shrink.
  relayout();
  if (currentIndex().isValid()) scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
  emit zoomChanged(layout_.zoom());
}

void PictureGrid::stepZoom(int direction) {
  // The step is taken on a copy of the layout, so layout_ changes only through setZoom and its
  // checks.
  GridLayout next(zoom());
  if (direction > 0) next.zoomin();
  if (direction < 0) next.zoomout();
  setZoom(next.zoom());
}

int PictureGrid::columns() const { return layout_.columns(rowWidth()); }

// The list view starts a new row where a cell would reach the viewport's last point.
int PictureGrid::rowWidth() const { return viewport()->width() - 1; }

int PictureGrid::thumbnailDots() const { return layout_.thumbnaildots(devicePixelRatioF()); }

void PictureGrid::relayout() {
  // The width comes from the row width and the height from the font's line height, so a larger
  // font makes taller cells at the same zoom.
  const QSize cell(layout_.cellwidth(rowWidth()), layout_.cellheight(fontMetrics().height()));
  // setGridSize lays out every item again, so it is only called when the cell actually changes.
  if (cell != gridSize()) setGridSize(cell);
  // With per-pixel scrolling, one step is a quarter of a cell: a 240-dot-high cell scrolls 60 dots
  // per step.
  verticalScrollBar()->setSingleStep(cell.height() / 4);
  viewport()->update();
}

// Home and End go to the first and last picture, Page Up and Page Down a screen of rows.
QModelIndex PictureGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const int count = model_.rowCount(), row = currentIndex().row();
  // With no pictures the invalid index leaves no cell current.
  if (count == 0) return {};
  // A page is all the cells of the rows that fit entirely. For example, 5 columns, a 600-dot-high
  // viewport and 250-dot cells give 2 rows, so a page is 10 cells, and Page Down from row 3 goes
  // to row 13, or to the last row if that comes first. Both max(1, …) calls keep the page at least
  // one row and avoid dividing by zero before a grid size is set.
  const int page = columns() * std::max(1, viewport()->height() / std::max(1, gridSize().height()));
  switch (action) {
    case MoveHome:
      return model_.index(0);
    case MoveEnd:
      return model_.index(count - 1);
    case MovePageUp:
      return model_.index(std::max(0, row - page));
    case MovePageDown:
      return model_.index(std::min(count - 1, row + page));
    default:
      // The arrow keys and the other moves keep QListView's behaviour.
      return QListView::moveCursor(action, modifiers);
  }
}

void PictureGrid::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Runs after the base class, so relayout sees the new viewport width.
  relayout();
}

void PictureGrid::keyPressEvent(QKeyEvent* event) {
  const bool control = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      // Plus is accepted as Equal too, since on many keyboards it is Shift with the Equal key.
      // Without Control, both keys fall through to the base class.
      if (control) return stepZoom(1);
      break;
    case Qt::Key_Minus:
      if (control) return stepZoom(-1);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Handled keys return before QListView sees them. Enter with no current cell falls through.
      if (currentIndex().isValid()) return void(emit opened(currentIndex().row()));
      break;
    case Qt::Key_Delete:
      if (currentIndex().isValid()) return void(emit deleteAsked());
      break;
    default:
      break;
  }
  QListView::keyPressEvent(event);
}

void PictureGrid::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) return QListView::wheelEvent(event);
  // Only the sign of the vertical delta counts, so one step is taken per event however large the
  // delta. A purely horizontal wheel steps neither way. The event is accepted so that it does not
  // scroll the view.
  stepZoom(event->angleDelta().y() > 0 ? 1 : event->angleDelta().y() < 0 ? -1 : 0);
  event->accept();
}

void PictureGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return QListView::mousePressEvent(event);
  // The cell under the pointer becomes the one the menu acts on, unless it is selected already.
  const QModelIndex under = indexAt(event->position().toPoint());
  // On an unselected cell the right click makes that cell the only selection. On a selected cell
  // it only moves the current index, so a multiple selection stays whole for the menu. Over empty
  // space nothing changes, but the menu is still asked for.
  if (under.isValid() && !selectionModel()->isSelected(under))
    selectionModel()->setCurrentIndex(under, QItemSelectionModel::ClearAndSelect);
  else if (under.isValid())
    selectionModel()->setCurrentIndex(under, QItemSelectionModel::NoUpdate);
  emit menuAsked(event->globalPosition().toPoint());
  event->accept();
}

void PictureGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  // Only a left double click on a cell opens; other double clicks get the base behaviour.
  if (event->button() == Qt::LeftButton && under.isValid()) return void(emit opened(under.row()));
  QListView::mouseDoubleClickEvent(event);
}

void PictureGrid::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  // Runs after the scroll, so indexAt sees the new positions.
  keepVisibleRows();
}

bool PictureGrid::viewportEvent(QEvent* event) {
  // A resized viewport shows other rows, so the loader is told even when no scroll happens.
  if (event->type() == QEvent::Resize) keepVisibleRows();
  return QListView::viewportEvent(event);
}

// Thumbnails asked for cells that scrolled away are not made.
void PictureGrid::keepVisibleRows() {
  const QRect area = viewport()->rect();
  // The points are one dot inside the corners so that they land on cells and not on the viewport's
  // edge. If no cell lies at the top left, as with an empty model, no request is dropped.
  const QModelIndex first = indexAt(area.topLeft() + QPoint(1, 1));
  if (!first.isValid()) return;
  QModelIndex last = indexAt(QPoint(area.right() - 1, area.bottom() - 1));
  // The bottom-right point can fall past the last cell, for example in a short last row: with 23
  // pictures in 5 columns the corner is empty, so rows up to 22 are kept.
  const int lastRow = last.isValid() ? last.row() : model_.rowCount() - 1;
  loader_.keepRows(first.row(), lastRow);
}

}  // namespace fotivo
