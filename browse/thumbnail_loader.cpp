/*
 * thumbnail runs on the window's thread and answers from the failures, then from the memory cache.
 * Otherwise it queues a Request and starts pool workers, up to one per ideal thread. Workers take
 * requests under mutex_, get each thumbnail from the ThumbnailCache, fit it to the exact edge, and
 * post arrive back to the loader's thread. arrive files the result into kept_ or failed_ only
 * while pending_ still expects that edge, and then emits made. asked_ and running_ are shared with
 * the workers under mutex_; pending_, kept_ and failed_ are used on the window's thread.
 */
#include "browse/thumbnail_loader.h"


#include "app/qt_pictures.h"

namespace fotivo {

ThumbnailLoader::ThumbnailLoader(ThumbnailCache cache, qint64 budget, QObject* parent)
    : QObject(parent), cache_(std::move(cache)) {
  kept_.setMaxCost(budget);
  pool_.setMaxThreadCount(QThread::idealThreadCount());
}

ThumbnailLoader::~ThumbnailLoader() {
  {
    std::lock_guard lock(mutex_);
    // Emptying the queue first lets each worker stop after its current thumbnail, so waitForDone
    // does not wait for the whole backlog.
    asked_.clear();
  }
  pool_.waitForDone();
}

ThumbnailLoader::Shown ThumbnailLoader::thumbnail(const QString& path, int edge, int row) {
  // A failure is remembered for the path at any edge and is not asked for again until forgetAsked.
  if (auto failure = failed_.constFind(path); failure != failed_.cend()) return {{}, *failure, true};
  Kept* kept = kept_.object(path);
  // A thumbnail kept for another edge, such as the one from before a zoom, is returned below with
  // current false while the new edge is asked for.
  if (kept != nullptr && kept->edge == edge) return {kept->image, {}, true};
  // value gives 0 for a path that is not pending, so a first request always queues, and a repeat
  // of the same path and edge does not queue twice.
  if (pending_.value(path) != edge) {
    pending_.insert(path, edge);
    std::lock_guard lock(mutex_);
    asked_.push_back({path, edge, row});
    // Requests beyond the running workers simply wait in asked_; an existing worker takes them
    // when it finishes its current one.
    if (running_ < pool_.maxThreadCount()) {
      ++running_;
      pool_.start([this] { work(); });
    }
  }
  return {kept != nullptr ? kept->image : QImage(), {}, false};
}

void ThumbnailLoader::keepRows(int first, int last) {
  std::lock_guard lock(mutex_);
  std::erase_if(asked_, [&](const Request& request) {
    const bool dropped = request.row < first || request.row > last;
    // Removing a dropped request from pending_ as well lets the cell ask for it again if it
    // scrolls back into view.
    if (dropped) pending_.remove(request.path);
    return dropped;
  });
}

void ThumbnailLoader::forgetAsked() {
  std::lock_guard lock(mutex_);
  asked_.clear();
  pending_.clear();
  failed_.clear();
}

int ThumbnailLoader::waiting() const { return int(pending_.size()); }

// A worker: makes the thumbnails asked for, oldest first, until none is left.
void ThumbnailLoader::work() {
  for (;;) {
    Request request;
    {
      std::lock_guard lock(mutex_);
      if (asked_.empty()) {
        // The decrement happens under the same lock as the emptiness check. A thumbnail call that
        // queues after it sees the lower count and starts a new worker, so no request is left with
        // nobody to take it.
        --running_;
        return;
      }
      request = std::move(asked_.front());
      asked_.pop_front();
    }
    Thumbnail thumbnail = cache_.thumbnail(request.path.toStdString(), request.edge);
    if (!thumbnail.image.isNull()) {
      // The cache returns the folder's size, for example large (256) for an edge of 200, so the
      // image is shrunk to the edge here, off the window's thread.
      const QSize size = fitted(thumbnail.image.size(), QSize(request.edge, request.edge), pictures::Upscale::no);
      if (size != thumbnail.image.size())
        thumbnail.image = thumbnail.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      thumbnail.image = std::move(thumbnail.image).convertToFormat(QImage::Format_RGB32);
    }
    // Queued to the loader's thread, so that pending_, kept_ and failed_ are changed only there.
    QMetaObject::invokeMethod(
        this, [this, request, thumbnail = std::move(thumbnail)] { arrive(request, thumbnail); }, Qt::QueuedConnection);
  }
}

void ThumbnailLoader::arrive(const Request& request, Thumbnail thumbnail) {
  // A request asked again for another edge in the meantime waits for that one.
  if (pending_.value(request.path, -1) != request.edge) return;
  pending_.remove(request.path);
  if (thumbnail.image.isNull())
    failed_.insert(request.path, thumbnail.problem);
  else
    kept_.insert(request.path, new Kept{thumbnail.image, request.edge}, qMax<qint64>(1, thumbnail.image.sizeInBytes()));
  // Failures are signalled too, so that the cell repaints with its problem.
  emit made(request.row);
}

}  // namespace fotivo
