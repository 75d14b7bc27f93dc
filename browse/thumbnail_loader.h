// Makes the grid's thumbnails on every core while the window goes on: the cells asked for
// first are made first, cells that left the screen are dropped before they are made, and
// what was made stays in memory within a budget, the least recently shown going first.
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <deque>
#include <mutex>

#include "browse/thumbnail_cache.h"

namespace fotivo {

class ThumbnailLoader : public QObject {
  Q_OBJECT

 public:
  // budget: the bytes of thumbnails kept in memory.
  explicit ThumbnailLoader(ThumbnailCache cache, qint64 budget = qint64(160) << 20, QObject* parent = nullptr);
  // Waits for the thumbnails being made; those not started are dropped.
  ~ThumbnailLoader() override;

  struct Shown {
    QImage image;     // null while it is being made, or when the file cannot be read
    QString problem;  // why the file cannot be read
    bool current = false;  // made for the edge asked; otherwise another edge's, or none
  };
  // The thumbnail of path fitted into edge x edge dots, as far as it is made. Asks for it
  // when it is not, after those asked for before; row is the cell that shows it.
  Shown thumbnail(const QString& path, int edge, int row);
  // Drops the thumbnails asked for whose cells lie outside first..last.
  void keepRows(int first, int last);
  // Forgets every thumbnail asked for and every failure: the cells show other pictures.
  void forgetAsked();
  // Thumbnails asked for and not yet made.
  int waiting() const;

 signals:
  // The thumbnail of the cell at row was made (or found unreadable).
  void made(int row);

 private:
  struct Request {
    QString path;
    int edge;
    int row;
  };
  struct Kept {
    QImage image;
    int edge;
  };
  void work();
  void arrive(const Request& request, Thumbnail thumbnail);

  const ThumbnailCache cache_;
  QThreadPool pool_;
  mutable std::mutex mutex_;
  std::deque<Request> asked_;  // guarded by mutex_
  int running_ = 0;            // workers taking from asked_, guarded by mutex_
  QHash<QString, int> pending_;  // path to edge asked for, on the window's thread
  QCache<QString, Kept> kept_;
  QHash<QString, QString> failed_;
};

}  // namespace fotivo
