/*
 * Fits labels and list rows into their fixed room: the font is stepped down through FontSteps
 * until the text fits, and a single line that still does not fit is elided in the middle. FitLabel
 * works out its shown font and text on every paint and tool-tip event, leaving text() whole, and
 * leaves the drawing to QLabel when neither changes.
 */
#include "app/fit_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace fotivo {

QFont fittingFont(const QFont& font, const QStringList& texts, int width) {
  const FontSteps steps(font);
  return steps.at(steps.largestFitting([&texts, width](const QFont& f) {
    const QFontMetrics metrics(f);
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest <= width;
  }));
}

QFont fittingWrappedFont(const QFont& font, const QString& text, QSize room) {
  const FontSteps steps(font);
  return steps.at(steps.largestFitting([&text, room](const QFont& f) {
    return QFontMetrics(f).boundingRect(QRect(QPoint(), room), Qt::TextWordWrap, text).height() <= room.height();
  }));
}

FitLabel::FitLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

// A negative indent counts as none.
int FitLabel::room() const {
  return contentsRect().width() - 2 * margin() - std::max(indent(), 0);
}

QFont FitLabel::shownFont() const {
  if (wordWrap()) return fittingWrappedFont(font(), text(), {room(), contentsRect().height() - 2 * margin()});
  return fittingFont(font(), {text()}, room());
}

QString FitLabel::shownText() const {
  if (wordWrap()) return text();
  return QFontMetrics(shownFont()).elidedText(text(), Qt::ElideMiddle, room());
}

bool FitLabel::event(QEvent* event) {
  // Only when the label has no tip of its own and its line is elided does the full text become the
  // tip.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    return true;
  }
  return QLabel::event(event);
}

void FitLabel::paintEvent(QPaintEvent* event) {
  const QFont shown = shownFont();
  const QString line = shownText();
  // Nothing stepped or elided: QLabel draws as usual.
  if (shown == font() && line == text()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  painter.setFont(shown);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // Wrapped text is drawn whole in the stepped font, never elided.
  const int wrap = wordWrap() ? int(Qt::TextWordWrap) : 0;
  style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())) | wrap,
                        palette(), isEnabled(), line, foregroundRole());
}

void fitRows(QListWidget* list) {
  QStringList rows;
  for (int r = 0; r < list->count(); ++r) {
    rows << list->item(r)->text();
    list->item(r)->setToolTip(rows.back());
  }
  const QFont base = list->parentWidget()->font();
  // Room for the focus frame on both sides, each with one pixel more.
  const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
  const QRect area = list->contentsRect();
  QFont font = fittingFont(base, rows, area.width() - margins);
  // A list taller than its box shows a scroll bar, which takes its width from the rows.
  if (rows.size() * (QFontMetrics(font).height() + 2) > area.height())
    font = fittingFont(base, rows, area.width() - margins -
                                       list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
  list->setFont(font);
  list->setTextElideMode(Qt::ElideMiddle);
}

}  // namespace fotivo
