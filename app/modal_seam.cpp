/*
 * Implements the seam with Qt's standard dialogs, each parented to the active window. message
 * shows only the buttons that were asked for and sets the escape button, so Escape or closing the
 * box gives the refusing answer. The file, input and folder dialogs turn a cancel into the preset,
 * an empty string or an empty list, as the seam promises.
 */
#include "app/modal_seam.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace fotivo {

namespace {

// Icon::None and any other value fall through to NoIcon.
QMessageBox::Icon qtIcon(ModalSeam::Icon icon) {
  switch (icon) {
    case ModalSeam::Icon::Exclamation: return QMessageBox::Warning;
    case ModalSeam::Icon::Information: return QMessageBox::Information;
    case ModalSeam::Icon::Critical: return QMessageBox::Critical;
    case ModalSeam::Icon::Question: return QMessageBox::Question;
    case ModalSeam::Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

ModalSeam::Answer QtModalSeam::message(const QString& text, const QString& title, Buttons buttons,
                                       Icon icon) {
  QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, QApplication::activeWindow());
  // Escape gives Ok for Buttons::Ok, Cancel for OkCancel and No for YesNo.
  switch (buttons) {
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case Buttons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      break;
  }
  // Any result not listed below reads as Cancel.
  switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

QString QtModalSeam::input(const QString& prompt, const QString& title, const QString& preset) {
  bool ok = false;
  QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                       QLineEdit::Normal, preset, &ok);
  // ok is false when the user cancels, so the typed text is dropped and the result is empty.
  return ok ? text : QString();
}

QString QtModalSeam::openFile(const QString& title, const QString& filter, const QString& preset) {
  QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, preset, filter);
  // A cancel gives back the preset, so a caller cannot tell a cancel apart from choosing the
  // preset itself; the same holds for saveFile.
  return chosen.isEmpty() ? preset : chosen;
}

QString QtModalSeam::saveFile(const QString& title, const QString& filter, const QString& preset) {
  QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, preset, filter);
  return chosen.isEmpty() ? preset : chosen;
}

QStringList QtModalSeam::openFiles(const QString& title, const QString& filter) {
  return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, QString(), filter);
}

QString QtModalSeam::openFolder(const QString& title) {
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title);
}

// exec blocks until the dialog closes, and its result code is discarded.
void QtModalSeam::showModal(QDialog& dialog) { dialog.exec(); }

// Raising and activating bring a window that was already open to the front.
void QtModalSeam::showModeless(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace fotivo
