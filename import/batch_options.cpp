/*
 * Builds the small batch-import dialog, two checkboxes above a confirm and a Cancel button, and
 * asks through it: askbatch shows it modally through the main window's seam and turns an accepted
 * result into a BatchChoice, or nothing otherwise.
 */
#include "import/batch_options.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/modal_seam.h"

namespace fotivo {

BatchOptions::BatchOptions(QWidget* parent, const QString& title, const QString& confirm, bool deletable)
    : QDialog(parent),
      newonly_(new QCheckBox("Only pictures not yet in the library", this)),
      deleteafter_(new QCheckBox("Delete each picture from the camera once it is saved", this)) {
  setObjectName("batchoptions");
  setWindowTitle(title);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  newonly_->setObjectName("newonly");
  newonly_->setChecked(true);
  deleteafter_->setObjectName("deleteafter");
  // A hidden box is still read by askbatch, which masks it with deletable, so it can never turn
  // deletion on.
  deleteafter_->setVisible(deletable);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(confirm, QDialogButtonBox::AcceptRole);
  ok->setObjectName("confirm");
  ok->setDefault(true);
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(newonly_);
  layout->addWidget(deleteafter_);
  layout->addWidget(buttons);
  // These connections set the result that askbatch reads once showModal returns.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<BatchChoice> askbatch(Main& main, const QString& title, const QString& confirm, bool deletable) {
  BatchOptions dialog(&main, title, confirm, deletable);
  main.seam().showModal(dialog);
  // Any result but Accepted, such as closing the window, counts as cancelling.
  if (dialog.result() != QDialog::Accepted) return std::nullopt;
  return BatchChoice{dialog.newonly()->isChecked(), deletable && dialog.deleteafter()->isChecked()};
}

}  // namespace fotivo
