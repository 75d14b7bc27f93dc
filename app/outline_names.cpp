// The album tree's names fitted into its width: each row measured, or guessed from its letters'
// advances, in the fonts the names step down through.
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/font_steps.h"
#include "app/outline.h"
#include "app/outline_view.h"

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

}  // namespace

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
  // Only when no font fits every row is the smallest needed, to leave out the rows that cannot
  // fit at all.
  const FontSteps steps(names);
  int step = steps.largestFitting([&fits](const QFont& font) { return fits(font, false); });
  if (step == steps.last() && step > 0)
    step = steps.largestFitting([&fits](const QFont& font) { return fits(font, true); });
  names = steps.at(step);
  view_->setFont(names);
  int widest = room;
  for (const Row& r : rows_)
    if (added == nullptr || &r == added) widest = std::max(widest, nameWidth(r, names, room));
  if (added == nullptr || widest > view_->columnWidth(0)) view_->setColumnWidth(0, widest);
}

}  // namespace fotivo
