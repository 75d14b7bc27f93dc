// The pictures a grid shows, any list of them: the open album's, a whole library's, or what a
// search found. Each row holds its picture's record and its album's position, nothing more.
#pragma once

#include <QAbstractListModel>
#include <vector>

#include "browse/grid_item.h"

namespace fotivo {

// The type of the data a drag of grid cells carries: their rows, a line each.
inline constexpr const char* gridDragType = "application/x-fotivo-pictures";

class GridModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { PathRole = Qt::UserRole };

  explicit GridModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // albums names the liblist positions that the tooltips name; empty: no album is named.
  void setItems(std::vector<GridItem> items, std::vector<std::string> albums = {});
  const GridItem& item(int row) const { return items_[std::size_t(row)]; }
  const std::vector<GridItem>& items() const { return items_; }
  bool namesAlbums() const { return !albums_.empty(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;

 private:
  std::vector<GridItem> items_;
  std::vector<std::string> albums_;
};

}  // namespace fotivo
