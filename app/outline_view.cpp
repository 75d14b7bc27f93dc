#include "app/outline_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOptionViewItem>

namespace fotivo {
namespace {

// A library row keeps the room at its left that an album's step in takes for its fold arrow,
// pointing down while its albums show and right while they are folded away: the arrow costs
// no name any room, since the albums' names, stepped in, are the ones that fill the tree.
class FoldArrows : public QStyledItemDelegate {
 public:
  static constexpr int width = 6;

  explicit FoldArrows(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}

  static bool library(const QModelIndex& index) { return !index.parent().isValid(); }
  // The arrow's room in a library row's rect; empty for an album row.
  static QRect arrowRect(const QRect& row, const QModelIndex& index) {
    return library(index) ? QRect(row.left(), row.top(), width, row.height()) : QRect();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(library(index) ? width : 0, 0);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!library(index)) return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem beside(option);
    beside.rect.setLeft(option.rect.left() + width);
    QStyledItemDelegate::paint(painter, beside, index);
    if (!index.model()->hasChildren(index)) return;
    const QRectF room = arrowRect(option.rect, index);
    const QPointF centre = room.center();
    const double half = width / 2.0 - 0.5;
    const QPolygonF arrow = view_->isExpanded(index)
                                ? QPolygonF({{centre.x() - half, centre.y() - half / 2},
                                             {centre.x() + half, centre.y() - half / 2},
                                             {centre.x(), centre.y() + half}})
                                : QPolygonF({{centre.x() - half / 2, centre.y() - half},
                                             {centre.x() + half, centre.y()},
                                             {centre.x() - half / 2, centre.y() + half}});
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(option.palette.color(QPalette::Text));
    painter->drawPolygon(arrow);
    painter->restore();
  }

 private:
  QTreeView* view_;
};

}  // namespace

OutlineView::OutlineView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  // Every row is one line of the same font beside a picture of the same size: the view takes
  // the first row's height for all instead of measuring each row it scrolls past.
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setExpandsOnDoubleClick(false);
  // Selecting a row must never unfold its library behind the program's back.
  setAutoScroll(false);
  // The tree is narrow: libraries open with a click on their row or picture and fold with a
  // click on their arrow, so they need no branch marks, and albums step in only a little.
  setRootIsDecorated(false);
  setIndentation(FoldArrows::width);
  setItemDelegate(new FoldArrows(this));
  setIconSize(QSize(12, 12));
  setTextElideMode(Qt::ElideMiddle);
  header()->setStretchLastSection(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QSize OutlineView::itemSize(QTreeWidgetItem* item, const QFont& font) {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.font = font;
  option.fontMetrics = QFontMetrics(font);
  const QModelIndex index = indexFromItem(item);
  return itemDelegateForIndex(index)->sizeHint(option, index);
}

int OutlineView::indentWidth(QTreeWidgetItem* item) const {
  const int depth = item->parent() != nullptr ? 1 : 0;
  return indentation() * (depth + (rootIsDecorated() ? 1 : 0));
}

int OutlineView::besideWidth(QTreeWidgetItem* item) const {
  return indentWidth(item) + (item->parent() == nullptr ? FoldArrows::width : 0);
}

void OutlineView::paintEvent(QPaintEvent* event) {
  QTreeWidget::paintEvent(event);
  if (onPainted) onPainted();
}

void OutlineView::mousePressEvent(QMouseEvent* event) {
  pressed_ = itemAt(event->position().toPoint());
  QTreeWidget::mousePressEvent(event);
}

void OutlineView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  QTreeWidgetItem* item = itemAt(at);
  const bool onRow = item != nullptr && item == pressed_ && event->button() == Qt::LeftButton &&
                     visualItemRect(item).contains(at);
  const bool onArrow = onRow && item->childCount() > 0 &&
                       FoldArrows::arrowRect(visualItemRect(item), indexFromItem(item)).contains(at);
  const bool onPicture = onRow && pictureRect(item).contains(at);
  pressed_ = nullptr;
  QTreeWidget::mouseReleaseEvent(event);
  if (onArrow) item->setExpanded(!item->isExpanded());
  else if (onRow && onPressed) onPressed(item, onPicture);
}

QRect OutlineView::pictureRect(QTreeWidgetItem* item) {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualItemRect(item);
  if (FoldArrows::library(indexFromItem(item))) option.rect.setLeft(option.rect.left() + FoldArrows::width);
  option.features |= QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
  option.icon = item->icon(0);
  option.text = item->text(0);
  option.decorationSize = iconSize().isValid() ? iconSize() : option.decorationSize;
  return style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
}

}  // namespace fotivo
