/*
 * Builds the scanner source dialog: a caption, the list of sources and OK and Cancel buttons. OK
 * or a double-clicked source accepts, and Cancel rejects.
 */
#include "media/source_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace fotivo {

SourceDialog::SourceDialog(QWidget* parent) : QDialog(parent), sources_(new QListWidget(this)) {
  setObjectName("twainsource");
  setWindowTitle("Select Source");
  auto* label = new QLabel("Sources:", this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  sources_->setObjectName("sources");
  // The list takes the label's text as its accessible name.
  sources_->setAccessibleName(label->text());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(sources_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(sources_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

}  // namespace fotivo
