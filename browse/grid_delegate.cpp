/*
 * Paints one grid cell in layers: a selection shade, then the thumbnail or a placeholder box, then
 * the elided name line and the focus rectangle. The thumbnail comes from the grid's loader, asked
 * by file path, edge in dots and row. It may be another zoom's, marked not current, and is then
 * shrunk to fit. The geometry comes from the grid's zoom and GridLayout::gap, so it matches the
 * cell height that GridLayout gives.
 */
#include "browse/grid_delegate.h"

#include <QPainter>
#include <cmath>

#include "browse/grid_model.h"
#include "browse/picture_grid.h"
#include "browse/thumbnail_loader.h"

namespace fotivo {

GridDelegate::GridDelegate(PictureGrid& grid) : QAbstractItemDelegate(&grid), grid_(grid) {}

// Every cell asks for the same size, the grid's own.
QSize GridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return grid_.gridSize(); }

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  constexpr int gap = GridLayout::gap;
  const QRect cell = option.rect;
  const int zoom = grid_.zoom();
  // A square of zoom points, centred across the cell and one gap below its top. For example, a
  // cell 200 wide at zoom 160 puts the box 20 points in.
  const QRect box(cell.left() + (cell.width() - zoom) / 2, cell.top() + gap, zoom, zoom);
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& palette = option.palette;
  if (selected) {
    QColor shade = palette.color(QPalette::Highlight);
    shade.setAlpha(60);
    painter->fillRect(cell.adjusted(2, 2, -2, -2), shade);
  }

  const ThumbnailLoader::Shown shown =
      grid_.loader().thumbnail(index.data(GridModel::PathRole).toString(), grid_.thumbnailDots(), index.row());
  if (!shown.image.isNull()) {
    QImage image = shown.image;
    const qreal ratio = grid_.devicePixelRatioF();
    // Tagging the image with the ratio makes deviceIndependentSize count points: a 320-dot image
    // at ratio 2 measures 160 points.
    image.setDevicePixelRatio(ratio);
    QSizeF size = image.deviceIndependentSize();
    // Another zoom's thumbnail stands in, fitted, until this zoom's is made.
    if (!shown.current && (size.width() > box.width() || size.height() > box.height()))
      size.scale(QSizeF(box.size()), Qt::KeepAspectRatio);
    const QPointF corner(box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2);
    // On whole dots, so that the thumbnail is drawn dot for dot.
    const QPointF dots(std::round(corner.x() * ratio) / ratio, std::round(corner.y() * ratio) / ratio);
    painter->drawImage(QRectF(dots, size), image);
  } else {
    // The placeholder is inset by an eighth of the zoom on each side: at zoom 160 that is 20,
    // leaving a 120-point square.
    const QRect place = box.adjusted(zoom / 8, zoom / 8, -zoom / 8, -zoom / 8);
    painter->fillRect(place, palette.color(QPalette::Midlight));
    if (!shown.problem.isEmpty()) {
      painter->setPen(palette.color(QPalette::Text));
      painter->drawText(place.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, shown.problem);
    }
  }

  // The name line starts half a gap under the box and spans the cell less one gap, as tall as one
  // line of text.
  const QRect line(cell.left() + gap / 2, box.bottom() + 1 + gap / 2, cell.width() - gap, option.fontMetrics.height());
  const QString name = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, line.width());
  if (selected) painter->fillRect(line, palette.color(QPalette::Highlight));
  painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(line, Qt::AlignCenter, name);
  if (option.state & QStyle::State_HasFocus) {
    QPen focus(palette.color(QPalette::Highlight));
    focus.setStyle(Qt::DotLine);
    painter->setPen(focus);
    painter->drawRect(cell.adjusted(2, 2, -3, -3));
  }
}

}  // namespace fotivo
