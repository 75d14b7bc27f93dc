/*
 * Answers every dialog at once for the package check. Messages and input prompts go to the error
 * output and mark the run failed. File dialogs hand out the listed files one per call. Modal
 * dialogs are filled in and accepted. run calls importpix once per file, and each call's openFile
 * takes the next file through next_, so the seam and the run share that counter; the process then
 * ends with a status taken from failed_.
 */
#include "entry/import_check.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/main_window.h"
#include "media/import_disk.h"

namespace fotivo {

ModalSeam::Answer ImportCheckSeam::message(const QString& text, const QString& title, Buttons, Icon) {
  std::cerr << title.toStdString() << ": " << text.toStdString() << "\n";
  failed_ = true;
  return Answer::Ok;
}

QString ImportCheckSeam::input(const QString& prompt, const QString&, const QString&) {
  std::cerr << prompt.toStdString() << "\n";
  failed_ = true;
  return {};
}

QString ImportCheckSeam::openFile(const QString&, const QString&, const QString& preset) {
  // Once the list is used up, the preset is given back.
  return next_ < files_.size() ? files_[next_++] : preset;
}

QString ImportCheckSeam::saveFile(const QString&, const QString&, const QString& preset) { return preset; }

QStringList ImportCheckSeam::openFiles(const QString& title, const QString& filter) {
  const QString file = openFile(title, filter, {});
  return file.isEmpty() ? QStringList() : QStringList{file};
}

QString ImportCheckSeam::openFolder(const QString&) { return {}; }

void ImportCheckSeam::showModal(QDialog& dialog) {
  dialog.show();
  for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
    if (field->isEnabled() && field->text().isEmpty()) field->setText(QString("PIC%1").arg(next_));
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->isDefault()) button->click();
  // A dialog still shown after its default button was pressed did not accept what it was given; it
  // counts as a failure and is hidden so the run goes on.
  if (dialog.isVisible()) {
    std::cerr << dialog.windowTitle().toStdString() << ": the dialog stayed open\n";
    failed_ = true;
    dialog.hide();
  }
}

void ImportCheckSeam::showModeless(QWidget& window) { window.show(); }

void ImportCheckSeam::run(Main& main) {
  main.openEntry(1);  // the new library's first album
  const Model& model = main.state().model;
  for (const QString& file : files_) {
    const int before = model.piccount;
    importpix(main);
    std::error_code error;
    // The count must grow by exactly one before the new slot is read, and its thumbnail must
    // exist; an error from exists counts as missing.
    if (model.piccount != before + 1 || !std::filesystem::exists(model.piclist[model.piccount].thumbfile, error)) {
      std::cerr << file.toStdString() << " was not imported\n";
      failed_ = true;
    }
  }
  std::cerr.flush();
  // _Exit skips destructors and stream flushing, hence the flush above.
  std::_Exit(failed_ ? 1 : 0);
}

}  // namespace fotivo
