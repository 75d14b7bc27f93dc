// The album tree's view: library rows with a fold arrow in the room that albums step in, albums
// under them. It reports a release of the left button on a row's text or picture, and folds or
// unfolds a library on a click on its arrow.
#pragma once

#include <QTreeWidget>
#include <functional>

namespace fotivo {

class OutlineView : public QTreeWidget {
 public:
  explicit OutlineView(QWidget* parent);

  // Size of the row's picture and text in the font, with the delegate's margins.
  QSize itemSize(QTreeWidgetItem* item, const QFont& font);
  // Room that the row's indentation takes.
  int indentWidth(QTreeWidgetItem* item) const;
  // Room that the row takes left of its picture: its indentation, or a library's fold arrow.
  int besideWidth(QTreeWidgetItem* item) const;

  // Notifications: the view was painted; the user clicked a row's text or its picture.
  std::function<void()> onPainted;
  std::function<void(QTreeWidgetItem* item, bool onPicture)> onPressed;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect pictureRect(QTreeWidgetItem* item);

  QTreeWidgetItem* pressed_ = nullptr;
};

}  // namespace fotivo
