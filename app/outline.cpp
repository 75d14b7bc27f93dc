#include "app/outline.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/fit_text.h"
#include "app/tree_pictures.h"

namespace fotivo {
namespace {

// The width of a text laid out on one line, as the view's delegate lays it out.
qreal laidOutWidth(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);  // no wrapping: any width longer than a name
  const qreal width = line.naturalTextWidth();
  layout.endLayout();
  return width;
}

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

// The tree view: reports a release of the left button on a row's text or picture, and folds or
// unfolds a library on a click on its arrow.
class Outline::View : public QTreeWidget {
 public:
  View(Outline* owner) : QTreeWidget(owner), owner_(owner) {}

  // Size of the row's picture and text in the font, with the delegate's margins.
  QSize itemSize(QTreeWidgetItem* item, const QFont& font) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    const QModelIndex index = indexFromItem(item);
    return itemDelegateForIndex(index)->sizeHint(option, index);
  }

  // Room that the row's indentation takes.
  int indentWidth(QTreeWidgetItem* item) const {
    const int depth = item->parent() != nullptr ? 1 : 0;
    return indentation() * (depth + (rootIsDecorated() ? 1 : 0));
  }

  // Room that the row takes left of its picture: its indentation, or a library's fold arrow.
  int besideWidth(QTreeWidgetItem* item) const {
    return indentWidth(item) + (item->parent() == nullptr ? FoldArrows::width : 0);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QTreeWidget::paintEvent(event);
    owner_->namesPainted();
  }

  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = itemAt(event->position().toPoint());
    QTreeWidget::mousePressEvent(event);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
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
    else if (onRow) owner_->userPressed(item, onPicture);
  }

 private:
  QRect pictureRect(QTreeWidgetItem* item) {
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

  Outline* owner_;
  QTreeWidgetItem* pressed_ = nullptr;
};

Outline::Outline(QWidget* parent) : QWidget(parent), view_(new View(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  view_->setHeaderHidden(true);
  view_->setColumnCount(1);
  // Every row is one line of the same font beside a picture of the same size: the view takes
  // the first row's height for all instead of measuring each row it scrolls past.
  view_->setUniformRowHeights(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setExpandsOnDoubleClick(false);
  // Selecting a row must never unfold its library behind the program's back.
  view_->setAutoScroll(false);
  // The tree is narrow: libraries open with a click on their row or picture and fold with a
  // click on their arrow, so they need no branch marks, and albums step in only a little.
  view_->setRootIsDecorated(false);
  view_->setIndentation(FoldArrows::width);
  view_->setItemDelegate(new FoldArrows(view_));
  view_->setIconSize(QSize(12, 12));
  view_->setTextElideMode(Qt::ElideMiddle);
  view_->header()->setStretchLastSection(false);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusProxy(view_);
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

// Size that the row needs to show its whole name in the font: its indentation, picture and
// text. Laying out a text is costly and rows are measured again and again in the same few
// fonts, so each row keeps the sizes it was measured at.
QSize Outline::needed(const Row& row, const QFont& font) const {
  auto known = std::find_if(row.sizes.begin(), row.sizes.end(),
                            [&font](const auto& size) { return size.first == font; });
  if (known == row.sizes.end()) {
    row.sizes.emplace_back(font, view_->itemSize(row.item, font));
    known = row.sizes.end() - 1;
  }
  return known->second + QSize(view_->indentWidth(row.item), 0);
}

// Width that the row needs in the font from the advances of its letters, one after another,
// without the adjustments of letter pairs that laying out the text makes; -1 for a text with
// letters beyond Latin Extended-B or control characters. Pairs move closer far more often than
// apart, so a row guessed to fit seldom needs more, and the check after the next paint makes
// sure.
int Outline::guessed(const Row& row, const QFont& font) const {
  const QString text = row.item->text(0);
  if (text.isEmpty()) return -1;
  auto letters = std::find_if(letters_.begin(), letters_.end(),
                              [&font](const Letters& known) { return known.font == font; });
  if (letters == letters_.end()) {
    letters = letters_.insert(letters_.end(), Letters{font, QFontMetricsF(font), 0, {}});
    letters->advances.fill(-1);
    letters->margins = needed(row, font).width() - view_->besideWidth(row.item) -
                       static_cast<int>(std::ceil(laidOutWidth(text, font)));
  }
  double width = 0;
  for (const QChar letter : text) {
    // Control characters (a tab, say) take the room of their layout, not of a letter.
    if (letter.unicode() >= letters->advances.size() || letter.category() == QChar::Other_Control)
      return -1;
    double& advance = letters->advances[letter.unicode()];
    if (advance < 0) advance = letters->metrics.horizontalAdvance(letter);
    width += advance;
  }
  return letters->margins + static_cast<int>(std::ceil(width)) + view_->besideWidth(row.item);
}

// Width that the row needs in the font, for fitting names into the room: a row not yet laid
// out in the font and guessed to fit is taken at its guess until the check after the next paint.
int Outline::nameWidth(const Row& row, const QFont& font, int room) const {
  const bool known = std::any_of(row.sizes.begin(), row.sizes.end(),
                                 [&font](const auto& size) { return size.first == font; });
  if (!exact_ && !known) {
    const int guess = guessed(row, font);
    if (guess >= 0 && guess <= room) {
      guessedFit_ = true;
      return guess;
    }
  }
  return needed(row, font).width();
}

// Once the tree has been painted, the rows taken to fit on a guess are laid out: the first
// picture of a large library need not wait for every name to be laid out.
void Outline::namesPainted() {
  if (!guessedFit_ || checkQueued_) return;
  checkQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    checkQueued_ = false;
    if (!guessedFit_) return;
    guessedFit_ = false;
    exact_ = true;
    fitNames();
    exact_ = false;
  });
}

void Outline::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    for (const Row& r : rows_) r.sizes.clear();
    letters_.clear();
    fitNames();
  }
  QWidget::changeEvent(event);
}

// Every name shows in full: the font, narrowed, steps down until the longest row fits, and a row
// too wide even then widens the column, which then scrolls sideways. While the room stays the
// same only the given row is measured, since rows that fit a font fit every smaller one too.
void Outline::fitNames(const Row* added) {
  // A hidden tree is fitted when it shows: until then its room is not known.
  if (!isVisible()) return;
  const int rowsHigh =
      rows_.empty() ? 0 : listCount() * needed(rows_.front(), font()).height();
  const int frame = 2 * view_->frameWidth();
  const int scrollBar = rowsHigh > height() - frame ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  const int room = width() - frame - scrollBar;
  if (room != room_) added = nullptr;
  room_ = room;
  QFont smallest = font();
  smallest.setStretch(QFont::SemiCondensed);
  QFont names = added != nullptr ? view_->font() : smallest;
  smallest.setPointSizeF(std::min(font().pointSizeF(), smallestPointSize));
  // A font fits when every row fits it or, with unfittableLeftOut, every row that can fit at all
  // (in the smallest font).
  const auto fits = [&](const QFont& font, bool unfittableLeftOut) {
    for (const Row& r : rows_)
      if ((added == nullptr || &r == added) && nameWidth(r, font, room) > room &&
          (!unfittableLeftOut || nameWidth(r, smallest, room) <= room))
        return false;
    return true;
  };
  // The font is the largest, in half points down to the smallest, that fits. Rows that fit a
  // font fit every smaller one, so the sizes are halved to find it: each size tried costs
  // loading the font at that size. The largest is tried first, as it fits most often.
  const qreal largest = names.pointSizeF();
  const int steps = largest > smallestPointSize ? static_cast<int>((largest - smallestPointSize) / 0.5 + 1e-6) : 0;
  const auto stepped = [&](int step) {
    QFont font = names;
    font.setPointSizeF(largest - 0.5 * step);
    return font;
  };
  const auto largestFitting = [&](bool unfittableLeftOut) {
    int first = 0, last = steps;  // the last step is taken when no other fits
    while (first < last) {
      const int step = first == 0 ? 0 : (first + last) / 2;
      if (fits(stepped(step), unfittableLeftOut)) last = step;
      else first = step + 1;
    }
    return last;
  };
  // Only when no font fits every row is the smallest needed, to leave out the rows that cannot
  // fit at all.
  int step = largestFitting(false);
  if (step == steps && steps > 0) step = largestFitting(true);
  names = stepped(step);
  view_->setFont(names);
  int widest = room;
  for (const Row& r : rows_)
    if (added == nullptr || &r == added) widest = std::max(widest, nameWidth(r, names, room));
  if (added == nullptr || widest > view_->columnWidth(0)) view_->setColumnWidth(0, widest);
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
  if (!valid(row) || type < ClosedFolder || type > Leaf) return;
  rows_[row].picture = type;
  rows_[row].item->setIcon(0, treePicture(type));
}

int Outline::rowOf(const QTreeWidgetItem* item) const {
  if (item == nullptr) return -1;
  const int row = item->data(0, Qt::UserRole).toInt();
  return valid(row) && rows_[row].item == item ? row : -1;
}

void Outline::userExpanded(QTreeWidgetItem* item, bool expanded) {
  const int row = rowOf(item);
  if (row < 0) return;
  const bool was = rows_[row].expanded;
  rows_[row].expanded = expanded;
  if (expanded && onExpand) onExpand(row);
  if (!expanded && was && onCollapse) onCollapse(row);
}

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
