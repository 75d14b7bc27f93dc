// The package check's imports: the installed program imports the picture files that
// FOTIVO_CHECK_IMPORT names (separated by ':') into its first album once its window shows,
// every dialog answered at once, and ends: status 0 when each was stored with its thumbnail,
// else 1 with what went wrong on the error output.
#pragma once

#include <QStringList>

#include "app/modal_seam.h"

namespace fotivo {

class Main;

class ImportCheckSeam : public ModalSeam {
 public:
  explicit ImportCheckSeam(QStringList files) : files_(std::move(files)) {}

  Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
  QString input(const QString& prompt, const QString& title, const QString& preset) override;
  QString openFile(const QString& title, const QString& filter, const QString& preset) override;
  QString saveFile(const QString& title, const QString& filter, const QString& preset) override;
  // One file at a time, each imported as a single picture.
  QStringList openFiles(const QString& title, const QString& filter) override;
  QString openFolder(const QString& title) override;
  // Shows the dialog, names what it asks a name for and presses its default button.
  void showModal(QDialog& dialog) override;
  void showModeless(QWidget& window) override;

  // Imports every file into the first album and ends the program.
  [[noreturn]] void run(Main& main);

 private:
  QStringList files_;
  int next_ = 0;
  bool failed_ = false;
};

}  // namespace fotivo
