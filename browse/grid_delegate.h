// Draws a cell of the grid: the thumbnail centred in its square, or a placeholder that says
// why the file cannot be read, and the name under it, highlighted while selected.
#pragma once

#include <QAbstractItemDelegate>

namespace fotivo {

class PictureGrid;

class GridDelegate : public QAbstractItemDelegate {
  Q_OBJECT

 public:
  explicit GridDelegate(PictureGrid& grid);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  PictureGrid& grid_;
};

}  // namespace fotivo
