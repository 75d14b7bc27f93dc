// The list dialog: the known libraries to attach, or the albums to copy a picture into.
// A click on a row closes it with that row chosen; asklist shows it and answers with the
// choice. Created once, then hidden and shown again.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace fotivo {

class Main;

// What the user did in the list: the row chosen (-1 for none), or "Search".
struct ListChoice {
  int row = -1;
  bool searched = false;
};

class Listform : public QDialog {
  Q_OBJECT

 public:
  explicit Listform(Main& main);

  QListWidget* listlist() const { return listlist_; }
  QPushButton* Command1() const { return command1_; }  // "Search"
  QPushButton* listcancel() const { return listcancel_; }

  friend ListChoice asklist(Main& main, const QString& title, const QStringList& rows, bool offerSearch);

 protected:
  void reject() override;  // Escape and the window frame's close act as "Cancel"

 private:
  void fill(const QString& title, const QStringList& rows, bool offerSearch);
  void choose(int row);
  void fitWidth();

  QListWidget* listlist_;
  QPushButton* command1_;
  QPushButton* listcancel_;
  ListChoice choice_;
};

Listform& listform(Main& main);

// Shows the program's list dialog modally under title with the rows, offering "Search" or
// not, and answers with what the user chose.
ListChoice asklist(Main& main, const QString& title, const QStringList& rows, bool offerSearch);

}  // namespace fotivo
