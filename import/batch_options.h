// The small dialog that asks how a batch imports: only the pictures not yet in the library
// (on unless changed), and, where the source can, deleting each picture once it is stored.
#pragma once

#include <QDialog>
#include <optional>

class QCheckBox;

namespace fotivo {

class Main;

struct BatchChoice {
  bool newonly = true;
  bool deleteafter = false;
};

class BatchOptions : public QDialog {
  Q_OBJECT

 public:
  // deletable: the source can delete its pictures, and the dialog offers it.
  BatchOptions(QWidget* parent, const QString& title, const QString& confirm, bool deletable);

  QCheckBox* newonly() const { return newonly_; }
  QCheckBox* deleteafter() const { return deleteafter_; }

 private:
  QCheckBox* newonly_;
  QCheckBox* deleteafter_;
};

// Asks through the main window's seam; nothing when the user cancels.
std::optional<BatchChoice> askbatch(Main& main, const QString& title, const QString& confirm, bool deletable);

}  // namespace fotivo
