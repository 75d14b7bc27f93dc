/*
 * Serves a flat list of GridItems to Qt views. Each row shows its picture's name, the image path
 * under PathRole, and a tooltip of its comment and, when album names were given, its album.
 * Dragged rows travel as their row numbers in gridDragType data. setItems replaces everything in
 * one model reset.
 */
#include "browse/grid_model.h"

#include <QMimeData>

#include "app/qt_text.h"

namespace fotivo {

void GridModel::setItems(std::vector<GridItem> items, std::vector<std::string> albums) {
  beginResetModel();
  items_ = std::move(items);
  albums_ = std::move(albums);
  endResetModel();
}

// The model is a flat list: only the invisible root has rows.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(items_.size()); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(items_.size())) return {};
  const GridItem& cell = items_[std::size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return text(cell.picture.name);
    case Qt::ToolTipRole: {
      QString tip = text(cell.picture.comment);
      // The album's name is added only when its position falls inside albums, which is empty for
      // the open album's view. It goes on a line of its own after any comment.
      if (cell.album >= 0 && cell.album < int(albums_.size()))
        tip = tip.isEmpty() ? "Album " + text(albums_[std::size_t(cell.album)])
                            : tip + "\nAlbum " + text(albums_[std::size_t(cell.album)]);
      // An empty tip becomes an invalid QVariant, so no tooltip shows.
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case PathRole:
      return text(cell.picture.imagefile);
    default:
      return {};
  }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

QStringList GridModel::mimeTypes() const { return {gridDragType}; }

QMimeData* GridModel::mimeData(const QModelIndexList& indexes) const {
  QStringList rows;
  // Rows go out as decimal numbers, one per line, which draggedRows in GridPane reads back. Qt's
  // drag takes ownership of the returned QMimeData.
  for (const QModelIndex& index : indexes) rows << QString::number(index.row());
  auto* data = new QMimeData;
  data->setData(gridDragType, rows.join('\n').toUtf8());
  return data;
}

}  // namespace fotivo
