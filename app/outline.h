// The album tree: a list of rows, each with a text, an indent level (1 or 2), an expansion
// state and a picture kind, shown over a QTreeWidget. Rows of level 2 show under the level-1
// row above them. Every notification is delivered synchronously, inside the call or the user
// action that caused it, for rows of both levels.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace fotivo {

class OutlineView;

class Outline : public QWidget {
  Q_OBJECT

 public:
  enum PictureType { ClosedFolder = 0, OpenFolder = 1, Leaf = 2 };

  explicit Outline(QWidget* parent = nullptr);
  ~Outline() override;

  // Removes all rows.
  void clear();
  // Adds a row at the end, at indent level 1, not expanded, picture kind closed folder.
  void addItem(const QString& text);
  int listCount() const { return static_cast<int>(rows_.size()); }
  QString text(int row) const;

  // The selected row, -1 when none. Setting it selects without a click notification.
  int listIndex() const;
  void setListIndex(int row);

  int indent(int row) const;
  void setIndent(int row, int level);

  bool expanded(int row) const;
  // true always delivers Expand, even for a row already expanded; false delivers Collapse when
  // the row was expanded.
  void setExpanded(int row, bool expanded);

  int pictureType(int row) const;
  void setPictureType(int row, int type);

  // The tool tip of a row; a row starts with its text as its tip.
  void setRowTip(int row, const QString& tip);

  // Notifications: the user clicked a row's text (the row is then selected), clicked a row's
  // picture, or a row was expanded or collapsed by the user or by the program.
  std::function<void()> onClick;
  std::function<void(int row)> onPictureClick;
  std::function<void(int row)> onExpand;
  std::function<void(int row)> onCollapse;

  // The view, for tests that operate it as a user would.
  QTreeWidget* view() const;
  // The row at a point of the view's viewport; -1 where there is none.
  int rowAt(const QPoint& point) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Row {
    QTreeWidgetItem* item = nullptr;
    int indent = 1;
    bool expanded = false;
    int picture = ClosedFolder;
    mutable std::vector<std::pair<QFont, QSize>> sizes;  // picture and text, by font
  };
  // The advances of the letters up to Latin Extended-B in a font, measured as first met, and
  // the room that the picture and margins take beside a row's text.
  struct Letters {
    QFont font;
    QFontMetricsF metrics;
    int margins = 0;
    std::array<double, 0x250> advances;
  };
  bool valid(int row) const { return row >= 0 && row < listCount(); }
  int rowOf(const QTreeWidgetItem* item) const;
  void placePending() const;
  void placeItems();
  QSize needed(const Row& row, const QFont& font) const;
  int guessed(const Row& row, const QFont& font) const;
  int nameWidth(const Row& row, const QFont& font, int room) const;
  void fitNames(const Row* added = nullptr);
  void namesPainted();
  void userExpanded(QTreeWidgetItem* item, bool expanded);
  void userPressed(QTreeWidgetItem* item, bool onPicture);

  OutlineView* view_;
  std::vector<Row> rows_;
  int room_ = 0;  // width the names last had to fit
  mutable std::vector<Letters> letters_;
  mutable bool guessedFit_ = false;  // a row was taken to fit on its letters' advances alone
  bool exact_ = false;  // the fitting under way lays out every row's text
  bool checkQueued_ = false;  // the layout after the paint is waiting to run
  mutable bool pending_ = false;  // rows added while hidden are not in the view yet
};

}  // namespace fotivo
