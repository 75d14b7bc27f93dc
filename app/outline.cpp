/*
 * Wraps a tree view as a flat list of rows addressed by index, each row holding in rows_ its
 * indent level of 1 or 2, a picture type and an expanded flag. Each item carries its row number in
 * UserRole, so rowOf can map an item back to its row and check it. Rows added while the outline is
 * hidden, or changed by setIndent, go into the view in one batch through placeItems, which
 * placePending triggers before the view is read. Expansion from code through setExpanded or from
 * the user updates rows_ and calls onExpand or onCollapse; presses go to onClick or
 * onPictureClick.
 */
#include "app/outline.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/outline_view.h"
#include "app/tree_pictures.h"

namespace fotivo {

// The focus proxy passes focus given to the outline on to the tree.
Outline::Outline(QWidget* parent) : QWidget(parent), view_(new OutlineView(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  setFocusProxy(view_);
  view_->onPainted = [this] { namesPainted(); };
  view_->onPressed = [this](QTreeWidgetItem* item, bool onPicture) { userPressed(item, onPicture); };
  connect(view_, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { userExpanded(item, true); });
  connect(view_, &QTreeWidget::itemCollapsed, this,
          [this](QTreeWidgetItem* item) { userExpanded(item, false); });
}

Outline::~Outline() {
  // Rows still waiting for the view belong to no one else.
  for (const Row& r : rows_)
    if (r.item->treeWidget() == nullptr && r.item->parent() == nullptr) delete r.item;
}

QTreeWidget* Outline::view() const {
  placePending();
  return view_;
}

// Pending rows are placed first so that view_->clear() deletes them; dropping rows_ alone would
// leave them with no owner. Uniform heights come back because no tall names remain.
void Outline::clear() {
  placePending();
  QSignalBlocker block(view_);
  view_->clear();
  rows_.clear();
  view_->setUniformRowHeights(true);
  fitNames();
}

void Outline::addItem(const QString& text) {
  QSignalBlocker block(view_);
  auto* item = new QTreeWidgetItem(QStringList{text});
  // The row number stored here is what rowOf reads back and checks against rows_.
  item->setData(0, Qt::UserRole, listCount());
  item->setIcon(0, treePicture(ClosedFolder));
  item->setToolTip(0, text);
  // A name read with a line break in it shows on two lines, in a taller row.
  if (text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator)) view_->setUniformRowHeights(false);
  rows_.emplace_back().item = item;
  // A hidden tree takes its rows all at once when it is next needed.
  if (!isVisible()) {
    pending_ = true;
    return;
  }
  // Once rows are pending, a visible outline places them all again, so the new row keeps its order
  // among them.
  if (pending_) {
    placeItems();
    return;
  }
  view_->addTopLevelItem(item);
  fitNames(&rows_.back());
}

void Outline::setRowTip(int row, const QString& tip) {
  if (valid(row)) rows_[row].item->setToolTip(0, tip);
}

void Outline::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitNames();
}

void Outline::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  placePending();
  fitNames();
}

QString Outline::text(int row) const { return valid(row) ? rows_[row].item->text(0) : QString(); }

int Outline::listIndex() const { return rowOf(view_->currentItem()); }

// An invalid row, such as -1, clears the current item and the selection. The view scrolls only
// when the row is visible, meaning it sits at the top or under an expanded parent.
void Outline::setListIndex(int row) {
  placePending();
  QSignalBlocker block(view_);
  if (!valid(row)) {
    view_->setCurrentItem(nullptr);
    view_->clearSelection();
    return;
  }
  view_->setCurrentItem(rows_[row].item);
  QTreeWidgetItem* parent = rows_[row].item->parent();
  if (parent == nullptr || parent->isExpanded()) view_->scrollToItem(rows_[row].item);
}

int Outline::indent(int row) const { return valid(row) ? rows_[row].indent : 0; }

void Outline::setIndent(int row, int level) {
  // Only levels 1 and 2 are taken, and setting the same level does nothing. While rows are
  // pending, the level is only recorded.
  if (!valid(row) || (level != 1 && level != 2) || rows_[row].indent == level) return;
  rows_[row].indent = level;
  if (pending_) return;
  QSignalBlocker block(view_);
  // Rows are added one by one and given their level at once: the last row moves alone.
  if (row == listCount() - 1 && level == 2 && rows_[row].item->parent() == nullptr) {
    for (int above = row - 1; above >= 0; --above) {
      if (rows_[above].indent == 1) {
        QTreeWidgetItem* item = view_->takeTopLevelItem(view_->indexOfTopLevelItem(rows_[row].item));
        rows_[above].item->addChild(item);
        fitNames(&rows_[row]);
        return;
      }
    }
    return;
  }
  // Any other change rebuilds the whole tree.
  placeItems();
}

void Outline::placePending() const {
  if (pending_) const_cast<Outline*>(this)->placeItems();
}

// Every row goes under its level-1 row or at the top, in one batch for the view: moving rows one
// by one through a view costs a model change each.
void Outline::placeItems() {
  QSignalBlocker block(view_);
  QTreeWidgetItem* current = view_->currentItem();
  view_->invisibleRootItem()->takeChildren();
  for (const Row& r : rows_)
    if (QTreeWidgetItem* parent = r.item->parent()) parent->removeChild(r.item);
  QList<QTreeWidgetItem*> top;
  QTreeWidgetItem* header = nullptr;
  for (const Row& r : rows_) {
    if (r.indent == 2 && header != nullptr) {
      header->addChild(r.item);
    } else {
      top.append(r.item);
      if (r.indent == 1) header = r.item;
    }
  }
  view_->addTopLevelItems(top);
  pending_ = false;
  for (const Row& r : rows_) r.item->setExpanded(r.expanded);
  if (current != nullptr) view_->setCurrentItem(current);
  fitNames();
}

bool Outline::expanded(int row) const { return valid(row) && rows_[row].expanded; }

// onExpand fires on every expand, even of an open row, while onCollapse fires only when the row
// was expanded. The item changes with signals blocked, so userExpanded does not report it a second
// time.
void Outline::setExpanded(int row, bool expanded) {
  if (!valid(row)) return;
  placePending();
  const bool was = rows_[row].expanded;
  rows_[row].expanded = expanded;
  {
    QSignalBlocker block(view_);
    rows_[row].item->setExpanded(expanded);
  }
  if (expanded && onExpand) onExpand(row);
  if (!expanded && was && onCollapse) onCollapse(row);
}

int Outline::pictureType(int row) const { return valid(row) ? rows_[row].picture : ClosedFolder; }

void Outline::setPictureType(int row, int type) {
  // Types outside ClosedFolder..Leaf are ignored.
  if (!valid(row) || type < ClosedFolder || type > Leaf) return;
  rows_[row].picture = type;
  rows_[row].item->setIcon(0, treePicture(type));
}

int Outline::rowAt(const QPoint& point) const { return rowOf(view()->itemAt(point)); }

// Items that are stale, such as those left after clear, fail the check and give -1.
int Outline::rowOf(const QTreeWidgetItem* item) const {
  if (item == nullptr) return -1;
  const int row = item->data(0, Qt::UserRole).toInt();
  return valid(row) && rows_[row].item == item ? row : -1;
}

// Applies the same callback rule as setExpanded to expansions the user makes in the view.
void Outline::userExpanded(QTreeWidgetItem* item, bool expanded) {
  const int row = rowOf(item);
  if (row < 0) return;
  const bool was = rows_[row].expanded;
  rows_[row].expanded = expanded;
  if (expanded && onExpand) onExpand(row);
  if (!expanded && was && onCollapse) onCollapse(row);
}

// Presses outside any row are ignored. onClick gets no row, so its handler reads the current row
// itself.
void Outline::userPressed(QTreeWidgetItem* item, bool onPicture) {
  const int row = rowOf(item);
  if (row < 0) return;
  if (onPicture) {
    if (onPictureClick) onPictureClick(row);
  } else if (onClick) {
    onClick();
  }
}

}  // namespace fotivo
