/*
 * Each seam call first appends a Shown record and then takes its answer from the front of the
 * matching queue, so a test queues answers in the order the code asks. Message boxes first run any
 * queued step. All file dialogs share one queue. Modal dialogs are really shown and then handed to
 * a scripted step.
 */
#include "tests/support/scripted_seam.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace fotivo::test {

ModalSeam::Answer ScriptedSeam::message(const QString& text, const QString& title,
                                        Buttons buttons, Icon icon) {
  shown.push_back({Kind::Message, text, title, buttons, icon});
  if (!messageSteps.empty()) {
    // The step runs after the box is recorded and before its answer is taken, so it sees the state
    // the box appears over.
    const auto step = std::move(messageSteps.front());
    messageSteps.pop_front();
    step();
  }
  if (answers.empty()) {
    if (buttons == Buttons::Ok) return Answer::Ok;
    ADD_FAILURE() << "unanswered question: " << text.toStdString();
    // An unanswered question is refused: No when it offers Yes and No, Cancel for any other set of
    // buttons.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
  }
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

QString ScriptedSeam::input(const QString& prompt, const QString& title, const QString&) {
  shown.push_back({Kind::Input, prompt, title});
  if (inputs.empty()) {
    ADD_FAILURE() << "unanswered input box: " << prompt.toStdString();
    return {};
  }
  QString text = inputs.front();
  inputs.pop_front();
  return text;
}

QString ScriptedSeam::openFile(const QString& title, const QString&, const QString& preset) {
  return file(Kind::OpenFile, title, preset);
}

QString ScriptedSeam::saveFile(const QString& title, const QString&, const QString& preset) {
  return file(Kind::SaveFile, title, preset);
}

QStringList ScriptedSeam::openFiles(const QString& title, const QString&) {
  const QString chosen = file(Kind::OpenFile, title, {});
  // pickFiles joined its paths with newlines; an empty pick means cancelled and gives no files.
  return chosen.isEmpty() ? QStringList() : chosen.split('\n');
}

QString ScriptedSeam::openFolder(const QString& title) { return file(Kind::OpenFile, title, {}); }

QString ScriptedSeam::file(Kind kind, const QString& title, const QString& preset) {
  // The title fills both fields, as a file dialog has no text of its own.
  shown.push_back({kind, title, title});
  if (files.empty()) return preset;
  QString chosen = files.front();
  files.pop_front();
  return chosen;
}

void ScriptedSeam::showModal(QDialog& dialog) {
  // show() delivers the show event at once, so the dialog prepares itself as under exec().
  dialog.show();
  shown.push_back({Kind::Modal, dialog.objectName(), dialog.windowTitle()});
  if (modals.empty()) {
    ADD_FAILURE() << "unscripted modal dialog: " << dialog.objectName().toStdString();
  } else {
    auto step = std::move(modals.front());
    modals.pop_front();
    step(dialog);
  }
  // A dialog the step left open fails the test and is rejected, so it does not stay shown into
  // later steps.
  if (dialog.isVisible()) {
    ADD_FAILURE() << "modal dialog left open: " << dialog.objectName().toStdString();
    dialog.reject();
  }
}

void ScriptedSeam::showModeless(QWidget& window) {
  window.show();
  shown.push_back({Kind::Modeless, window.objectName(), window.windowTitle()});
}

std::vector<QString> ScriptedSeam::messages() const {
  std::vector<QString> texts;
  for (const Shown& s : shown)
    if (s.kind == Kind::Message) texts.push_back(s.text);
  return texts;
}

}  // namespace fotivo::test
