/*
 * A single list dialog that is reused for libraries and albums. Before each showing, fill sets the
 * title and rows, decides whether "Search" shows, clears the last answer and sizes the window.
 * Clicking or activating a row stores its row and hides the dialog. Cancel, Escape and the frame's
 * close store -1, and "Search" sets searched. asklist shows the form modally through the main
 * window's seam and returns choice_ once hiding has ended the modal showing.
 */
#include "albums/listform.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/fit_text.h"
#include "app/main_window.h"
#include "app/modal_seam.h"

namespace fotivo {
namespace {

// This is the narrowest width the dialog takes, and the width used when no screen is known.
constexpr int defaultWidth = 420;

}  // namespace

Listform::Listform(Main& main)
    : QDialog(&main),
      listlist_(new QListWidget(this)),
      command1_(new QPushButton("Search", this)),
      listcancel_(new QPushButton("Cancel", this)) {
  setObjectName("listform");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(defaultWidth, 300);
  listlist_->setObjectName("listlist");
  listlist_->setAccessibleName("Libraries and albums");
  command1_->setObjectName("Command1");
  // With autoDefault off, Enter in the list activates the current row instead of pressing a
  // button.
  command1_->setAutoDefault(false);
  listcancel_->setObjectName("listcancel");
  listcancel_->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(command1_);
  buttons->addStretch();
  buttons->addWidget(listcancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(listlist_);
  layout->addLayout(buttons);

  connect(listlist_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(listlist_->row(item)); });
  connect(listlist_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { choose(listlist_->row(item)); });
  connect(listcancel_, &QPushButton::clicked, this, &Listform::reject);
  connect(command1_, &QPushButton::clicked, this, [this] {
    // The row stays at the -1 that fill set, unless a row was chosen before.
    choice_.searched = true;
    hide();
  });
}

void Listform::fill(const QString& title, const QStringList& rows, bool offered) {
  setWindowTitle(title);
  listlist_->clear();
  listlist_->addItems(rows);
  command1_->setVisible(offered);
  // The reset keeps an answer from an earlier showing from being returned.
  choice_ = {};
  fitWidth();
}

// The dialog grows to show its longest row in full, as far as the screen allows; a row longer
// still is drawn smaller, or elided in the middle with the whole row as its tool tip.
void Listform::fitWidth() {
  int widest = 0;
  const QFontMetrics metrics(font());
  for (int r = 0; r < listlist_->count(); ++r)
    widest = std::max(widest, metrics.horizontalAdvance(listlist_->item(r)->text()));
  const QMargins margins = layout()->contentsMargins();
  // The space around the text is the layout's side margins, the list frame on both sides, the
  // focus margin plus one on each side, and room for a vertical scroll bar.
  const int around = margins.left() + margins.right() + 2 * listlist_->frameWidth() +
                     2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, listlist_) + 1) +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, listlist_);
  const QScreen* shown = screen();
  // The width is capped at nine tenths of the screen's available width; for example, 1920 gives
  // 1728.
  const int most = shown != nullptr ? shown->availableGeometry().width() * 9 / 10 : defaultWidth;
  // The width is widest + around, clamped between defaultWidth and the cap. For example, 300 + 40
  // gives 420, and 500 + 40 gives 540. The outer max keeps the upper bound at or above the lower
  // bound, as std::clamp requires; a screen 400 wide gives a cap of 360, which becomes 420.
  resize(std::clamp(widest + around, defaultWidth, std::max(defaultWidth, most)), height());
  // Activating the layout gives the list its new width before fitRows measures the rows against
  // it.
  layout()->activate();
  fitRows(listlist_);
}

void Listform::choose(int row) {
  choice_.row = row;
  hide();
}

void Listform::reject() {
  choice_.row = -1;
  hide();
}

Listform& listform(Main& main) {
  static QPointer<Listform> dialog;
  if (!dialog || dialog->parent() != &main) dialog = new Listform(main);
  return *dialog;
}

ListChoice asklist(Main& main, const QString& title, const QStringList& rows, bool offerSearch) {
  Listform& form = listform(main);
  form.fill(title, rows, offerSearch);
  main.seam().showModal(form);
  form.command1_->setVisible(false);  // "Search" is offered only where it is asked for
  return form.choice_;
}

}  // namespace fotivo
