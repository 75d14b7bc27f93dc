// Text that shows in full in a control of fixed size. The desktop's font may be wider than the
// one the windows were laid out for, so a text steps its font down a little rather than being
// cut off; a text that still does not fit (a long path) is elided in the middle, and its full
// form stays the control's text, its accessible name and its tool tip.
#pragma once

#include <QFont>
#include <QLabel>
#include <QStringList>

#include "app/font_steps.h"

class QListWidget;

namespace fotivo {

// The font stepped down until every text is at most width pixels wide.
QFont fittingFont(const QFont& font, const QStringList& texts, int width);

// The font stepped down until the text, wrapped at word boundaries, is at most as high as the
// room.
QFont fittingWrappedFont(const QFont& font, const QString& text, QSize room);

// A label that draws its text in the fitting font: one line elided in the middle when even that
// is too wide, or, with word wrap, wrapped lines. text() stays the whole text, and so does what it selects and copies; without a tool
// tip of its own, the label's tip shows the whole text while it is elided.
class FitLabel : public QLabel {
  Q_OBJECT

 public:
  explicit FitLabel(const QString& text, QWidget* parent = nullptr);

  // What the label draws, and in which font.
  QFont shownFont() const;
  QString shownText() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int room() const;  // pixels available for the text
};

// Steps the list's font down so that its longest row fits beside the list's own scroll bar.
void fitRows(QListWidget* list);

}  // namespace fotivo
