/*
 * Measures a label's text, or a list's rows, with the font actually drawn and compares it with the
 * room inside the control; a failure reports the text that overflowed.
 */
#include "tests/support/readable.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QListWidget>
#include <QStyle>

#include "app/fit_text.h"

namespace fotivo::test {

void expectWhole(const QLabel* label, bool elidable) {
  // A plain QLabel gives null here, and the assertion ends the check, since only FitLabel reports
  // the text and font it shows.
  const auto* fit = qobject_cast<const FitLabel*>(label);
  ASSERT_NE(fit, nullptr) << label->objectName().toStdString() << " draws its text as it is";
  const QFont font = fit->shownFont();
  const QRect room = fit->contentsRect();
  if (fit->wordWrap())
    EXPECT_LE(QFontMetrics(font).boundingRect(room, Qt::TextWordWrap, fit->shownText()).height(), room.height())
        << fit->shownText().toStdString();
  else
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(fit->shownText()), room.width()) << fit->shownText().toStdString();
  EXPECT_GE(font.pointSizeF(), smallestPointSize);
  // Text that fit without elision passes even when elidable; otherwise the shown text must carry
  // an ellipsis and the tool tip must hold the whole text.
  if (!elidable || fit->shownText() == fit->text()) {
    EXPECT_EQ(fit->shownText(), fit->text());
  } else {
    EXPECT_TRUE(fit->shownText().contains(QChar(0x2026))) << fit->shownText().toStdString();
    EXPECT_EQ(fit->toolTip(), fit->text());
  }
}

void expectRowsWhole(const QListWidget* list) {
  ASSERT_TRUE(list->isVisible());
  // Leaves room for the focus frame's margin plus one pixel on each side of a row.
  const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
  const QFontMetrics metrics(list->font());
  EXPECT_GE(list->font().pointSizeF(), smallestPointSize);
  for (int r = 0; r < list->count(); ++r) {
    const QString row = list->item(r)->text();
    EXPECT_LE(metrics.horizontalAdvance(row) + margins, list->viewport()->width()) << row.toStdString();
  }
}

}  // namespace fotivo::test
