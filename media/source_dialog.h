// The scanner's source dialog.
#pragma once

#include <QDialog>

class QListWidget;

namespace fotivo {

// The list of scanner sources the user chooses from.
class SourceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SourceDialog(QWidget* parent);
  QListWidget* sources() const { return sources_; }

 private:
  QListWidget* sources_;
};

}  // namespace fotivo
