/*
 * Drives the thumbnail strip in Grid1. Row 0 holds pictures as QLabel cell widgets and row 1 holds
 * captions. Column 0 has zero width, and columns 1 through the page size hold the pictures.
 * state.thumbfirst is the picture number that starts the page, and StripPaging does all the page
 * arithmetic. paged_ records whether showthumb has filled the current page; clearthumb empties the
 * cells and clears it. The list selection and the grid are kept in step both ways: picsSelected
 * moves the page to the selected picture, and gridClicked selects the picture's row. After each
 * page is drawn, a zero-delay timer reads the next page into ahead_, and thumbnailOf reuses those
 * pictures while the file and the cell size are unchanged.
 */
#include "albums/thumb_strip.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "albums/thumbnail_bitmap.h"
#include "app/busy_pointer.h"
#include "app/qt_pictures.h"
#include "app/picture_file.h"
#include "app/twips.h"

namespace fotivo {
namespace {

// The cell size is in twips; px converts it to pixels.
constexpr int cellSize = 1400;  // twips

// The inside of a picture cell, between its grid lines.
QSize cellInside(const QTableWidget* grid) {
  const int line = grid->showGrid() ? 1 : 0;
  // With grid lines shown, the inside is one pixel smaller each way.
  return {px(cellSize) - line, px(cellSize) - line};
}

// A thumbnail bitmap as the cell shows it: a picture larger than the cell's inside is scaled
// into it whole. A missing or unreadable file gives an empty cell.
QPixmap thumbnail(const std::string& file, const QTableWidget* grid) {
  const QSize cell = cellInside(grid);
  // A plain bitmap that readplainbitmap can read is used first. Anything else is decoded by
  // PictureFile and only ever scaled down (Upscale::no).
  if (QImage plain = readplainbitmap(file, cell); !plain.isNull()) return QPixmap::fromImage(std::move(plain));
  PictureFile picture(QString::fromStdString(file));
  if (!picture.readable()) return {};
  const QSize fit = fitted(picture.size(), cell, pictures::Upscale::no);
  // A picture that already fits is shown at full size, without rescaling.
  return QPixmap::fromImage(fit == picture.size() ? picture.full() : picture.scaled(fit));
}

QLabel* pictureCell(QTableWidget* grid, int column) {
  // Each column's label is made the first time it is needed, then reused.
  auto* label = qobject_cast<QLabel*>(grid->cellWidget(0, column));
  if (!label) {
    label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    grid->setCellWidget(0, column, label);
  }
  return label;
}

}  // namespace

ThumbStripControl::ThumbStripControl(Main& main) : QObject(&main), main_(main), grid_(main.Grid1()) {
  main.setThumbStrip(this);
  connect(main.item("viewthumb"), &QAction::triggered, this, &ThumbStripControl::viewthumb);
  connect(main.morethumb(), &QPushButton::clicked, this, &ThumbStripControl::morethumb);
  connect(main.prevthumb(), &QPushButton::clicked, this, &ThumbStripControl::prevthumb);
  connect(main.pics(), &QListWidget::currentRowChanged, this, &ThumbStripControl::picsSelected);
  connect(main.pics(), &QListWidget::itemClicked, this, &ThumbStripControl::picsSelected);
  connect(main.Grid1(), &QTableWidget::cellClicked, this,
          [this](int, int column) { gridClicked(column); });
  main.Grid1()->installEventFilter(this);
  main.item("viewthumb")->setCheckable(true);
  readAheadTimer_.setSingleShot(true);
  connect(&readAheadTimer_, &QTimer::timeout, this, &ThumbStripControl::readAhead);
  fitColumns();
}

void ThumbStripControl::fitColumns() {
  QTableWidget* grid = main_.Grid1();
  // The usable width excludes the frame on both sides. For example, a width of 700 with 100-pixel
  // cells gives 7 columns, and 400 gives the minimum of 6.
  const StripPaging fitting(StripPaging::columnsFitting(grid->width() - 2 * grid->frameWidth(), px(cellSize)));
  // Nothing is done when the count is unchanged and the grid already has one column more than the
  // page, the extra being the hidden column 0.
  if (fitting.columns() == paging_.columns() && grid->columnCount() == fitting.columns() + 1) return;
  paging_ = fitting;
  const int before = grid->columnCount();
  grid->setColumnCount(paging_.columns() + 1);
  // Only columns added now get items; setColumnCount drops columns when the strip shrinks.
  for (int c = before; c <= paging_.columns(); ++c) {
    auto* picture = new QTableWidgetItem;
    picture->setFlags(Qt::ItemIsEnabled);
    grid->setItem(0, c, picture);
    auto* caption = new QTableWidgetItem(" ");
    caption->setTextAlignment(Qt::AlignCenter);
    grid->setItem(1, c, caption);
    grid->setColumnWidth(c, px(cellSize));
  }
  ProgramState& state = main_.state();
  // With no page drawn or the strip hidden, only the buttons are updated.
  if (!paged_ || !state.thumbson) return updatePaging();
  // The selected picture stays on the page.
  state.thumbfirst = paging_.pageForSelection(state.thumbfirst, main_.pics()->currentRow());
  clearthumb();
  showthumb();
}

void ThumbStripControl::clearthumb() {
  for (int c = 1; c <= paging_.columns(); ++c) {
    pictureCell(main_.Grid1(), c)->setPixmap(QPixmap());
    main_.Grid1()->item(1, c)->setText(" ");
  }
  paged_ = false;
  updatePaging();
}

// "-->" and "<--" page through the pictures of the open album that the shown strip holds; an
// empty or hidden strip has no pages to turn.
void ThumbStripControl::updatePaging() {
  const ProgramState& state = main_.state();
  const bool paging = paged_ && state.thumbson;
  main_.morethumb()->setEnabled(paging && paging_.moreEnabled(state.thumbfirst, state.model.piccount));
  main_.prevthumb()->setEnabled(paging && paging_.prevEnabled(state.thumbfirst));
}

void ThumbStripControl::showthumb() {
  const ProgramState& state = main_.state();
  const Model& model = state.model;
  const int first = state.thumbfirst;
  // Picture p goes to column p - first + 1. For example, first 7, six columns and 10 pictures put
  // pictures 7 to 10 in columns 1 to 4.
  for (int p = first; p <= paging_.pageEnd(first, model.piccount); ++p) {
    const int c = p - first + 1;
    main_.Grid1()->setColumnWidth(c, px(cellSize));
    pictureCell(main_.Grid1(), c)->setPixmap(thumbnailOf(model.piclist[p].thumbfile));
    main_.Grid1()->item(1, c)->setText(QString::fromStdString(model.piclist[p].name));
  }
  // ahead_ is emptied so it only ever holds the page after the one shown.
  ahead_.clear();
  // A zero delay lets the event loop paint this page before the next one is read.
  readAheadTimer_.start(0);
  paged_ = true;
  updatePaging();
  selectCaption(paging_.captionColumn(first, main_.pics()->currentRow()));
}

// The next page is the likely one: reading it while the user looks at this one makes "-->" show
// it at once. Only files that still look as they did when read are taken from it.
void ThumbStripControl::readAhead() {
  const ProgramState& state = main_.state();
  if (!state.thumbson || !paged_) return;
  const int next = paging_.nextPage(state.thumbfirst);
  for (int p = next; p <= paging_.pageEnd(next, state.model.piccount); ++p) {
    const std::string& file = state.model.piclist[p].thumbfile;
    const FileLook before = lookat(file);
    // Each entry keeps the file's look and the cell size it was read for, so that a later change
    // to either makes thumbnailOf read the file again.
    if (before.size >= 0) ahead_.push_back({file, before, cellInside(main_.Grid1()), thumbnail(file, main_.Grid1())});
  }
}

QPixmap ThumbStripControl::thumbnailOf(const std::string& file) {
  const auto ahead = std::find_if(ahead_.begin(), ahead_.end(), [&file](const ReadAhead& a) { return a.file == file; });
  // A read-ahead picture is used only when the cell size and the file's look still match.
  if (ahead != ahead_.end() && ahead->cell == cellInside(main_.Grid1()) && ahead->look == lookat(file))
    return ahead->picture;
  return thumbnail(file, main_.Grid1());
}

void ThumbStripControl::viewthumb() {
  ProgramState& state = main_.state();
  if (state.thumbson) {
    // Hiding the strip changes only the height and the flag; the cells keep their contents.
    main_.setOuterHeight(stripHiddenHeight);
    state.thumbson = false;
    updatePaging();
  } else {
    main_.setOuterHeight(stripShownHeight);
    state.thumbson = true;
    main_.Grid1()->setRowHeight(0, px(cellSize));
    main_.Grid1()->setRowHeight(1, px(250));
    // Column 0 is given zero width, so the picture columns count from 1.
    main_.Grid1()->setColumnWidth(0, 0);
    state.thumbfirst = 1;
    clearthumb();
    showthumb();
  }
  main_.item("viewthumb")->setChecked(state.thumbson);
}

void ThumbStripControl::morethumb() {
  BusyPointer busy;
  main_.state().thumbfirst = paging_.nextPage(main_.state().thumbfirst);
  clearthumb();
  showthumb();
}

void ThumbStripControl::prevthumb() {
  BusyPointer busy;
  ProgramState& state = main_.state();
  // This test runs before thumbfirst moves. For example, first 4 with 6 columns gives -2, so the
  // page clamps to 1 and the first row is selected.
  const bool belowFirst = state.thumbfirst - paging_.columns() < 1;
  state.thumbfirst = paging_.previousPage(state.thumbfirst);
  if (belowFirst) main_.pics()->setCurrentRow(0);
  showthumb();
}

void ThumbStripControl::picsSelected() {
  ProgramState& state = main_.state();
  if (!state.thumbson) return;
  const int row = main_.pics()->currentRow();
  // For example, first 1, six columns and row 8 (picture 9) give a page starting at 9; a row
  // already on the page keeps it.
  const int first = paging_.pageForSelection(state.thumbfirst, row);
  if (first != state.thumbfirst) {
    BusyPointer busy;
    state.thumbfirst = first;
    clearthumb();
    showthumb();
  }
  selectCaption(paging_.captionColumn(state.thumbfirst, row));
}

void ThumbStripControl::gridClicked(int column) {
  // Column c shows list row c + first - 2; for example, first 7 and column 1 give row 6.
  const int k = paging_.rowOfColumn(main_.state().thumbfirst, column, main_.pics()->count());
  // Setting the row emits currentRowChanged, which runs picsSelected and keeps the page and
  // caption in step.
  if (k >= 0 && k != main_.pics()->currentRow()) main_.pics()->setCurrentRow(k);
  if (column >= 1 && column <= paging_.columns()) selectCaption(column);
}

void ThumbStripControl::selectCaption(int column) {
  QTableWidget* grid = main_.Grid1();
  grid->clearSelection();
  grid->setCurrentCell(1, column);
  grid->setRangeSelected(QTableWidgetSelectionRange(1, column, 1, column), true);
}

// The strip's columns follow its width.
bool ThumbStripControl::eventFilter(QObject* watched, QEvent* event) {
  // Every resize of the grid refits its columns, which may redraw the page.
  if (watched == grid_ && event->type() == QEvent::Resize) fitColumns();
  return QObject::eventFilter(watched, event);
}

}  // namespace fotivo
