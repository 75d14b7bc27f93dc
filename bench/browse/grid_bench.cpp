// The thumbnail grid against its floors, each pair in turn, medians of interleaved runs:
// - an uncached album of 256 24-megapixel JPEGs shown at 256 points until its visible cells are
//   drawn, against libjpeg-turbo decoding the same files at an eighth on every core in this
//   process, and against vipsthumbnail making their thumbnails as a process;
// - the same album with its thumbnails cached, against decoding the cached PNGs on every core;
// - "All Pictures" of a library of 20,224 cached pictures: the first screen, the frames of a
//   scroll against drawing the same cells from memory, and the memory it holds.
// Usage: grid_bench RUNS ALBUM-LIBRARY BIG-LIBRARY ALBUM-DIR (bench/browse/run makes them).
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bare_jpeg.h"
#include "bench/support/timing.h"
#include "browse/grid_item.h"
#include "browse/grid_model.h"
#include "browse/picture_grid.h"
#include "browse/thumbnail_loader.h"

namespace {

using namespace fotivo;
using bench::median;
using bench::milliseconds;

constexpr QSize gridArea(1600, 900);  // the grid of a window that fills a 1920 x 1080 screen
constexpr int zoom = 256;

std::string readAll(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[1 << 16];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, std::size_t(n));
  ::close(fd);
  return bytes;
}

// Runs work(i) for i in 0..count on every core.
template <typename Work>
void onEveryCore(int count, Work work) {
  std::atomic<int> next{0};
  std::vector<std::jthread> threads;
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
    threads.emplace_back([&] {
      for (int i; (i = next++) < count;) work(i);
    });
}

std::vector<GridItem> libraryItems(const std::string& dir) {
  Model model;
  model.homedir = dir;
  loadlib(model, dir + libidxname);
  Problems problems;
  return libraryitems(model, 0, problems);
}

struct Grid {
  Grid(const ThumbnailCache& cache) : loader(cache), view(model, loader) {
    view.setZoom(zoom);
    view.resize(gridArea);
    view.show();
  }
  // Shows items until every visible cell is drawn with its thumbnail.
  void open(std::vector<GridItem> items) {
    model.setItems(std::move(items));
    view.viewport()->repaint();
    while (loader.waiting() > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    view.viewport()->repaint();
  }
  int visible() const {
    const QModelIndex last = view.indexAt(QPoint(view.viewport()->width() - 2, view.viewport()->height() - 2));
    return (last.isValid() ? last.row() : model.rowCount() - 1) - view.indexAt(QPoint(1, 1)).row() + 1;
  }
  GridModel model;
  ThumbnailLoader loader;
  PictureGrid view;
};

long statusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: grid_bench RUNS ALBUM-LIBRARY BIG-LIBRARY ALBUM-DIR\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes, into a log too
  QApplication app(argc, argv);
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::vector<GridItem> album = libraryItems(argv[2]);
  const std::string libraryDir = argv[3];
  if (album.size() != 256) return std::fprintf(stderr, "the album library holds %zu pictures, not 256\n", album.size()), 1;

  // How many cells the grid shows at once.
  QTemporaryDir scratch;
  const std::string root = scratch.path().toStdString();
  int visible = 0;
  {
    Grid grid(ThumbnailCache(""));
    grid.model.setItems(album);
    visible = grid.visible();
  }
  std::vector<std::string> files;
  for (int i = 0; i < visible; ++i) files.push_back(album[std::size_t(i)].picture.imagefile);
  std::printf("%d cells of %d points visible in %d x %d points\n", visible, zoom, gridArea.width(), gridArea.height());

  // Uncached, against libjpeg-turbo at an eighth on every core and vipsthumbnail.
  std::vector<double> grid, floor, vips, cached, pngs;
  std::vector<std::string> vipsCommand = {"vipsthumbnail", "--size", "256", "-o", root + "/vips/%s.png"};
  vipsCommand.insert(vipsCommand.end(), files.begin(), files.end());
  QDir().mkpath(QString::fromStdString(root + "/vips"));
  for (int run = -1; run < runs; ++run) {
    const std::string cacheRoot = root + "/cache" + std::to_string(run + 1);
    const double g = milliseconds([&] { Grid(ThumbnailCache(cacheRoot)).open(album); });
    const double f = milliseconds([&] {
      onEveryCore(visible, [&](int i) {
        const std::string bytes = readAll(files[std::size_t(i)]);
        bench::barejpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 1);
      });
    });
    bench::Times v;
    if (!bench::runProcess(vipsCommand, 600, v)) return 1;
    // The same album again, its thumbnails in the cache, against decoding their PNGs.
    const double c = milliseconds([&] { Grid(ThumbnailCache(cacheRoot)).open(album); });
    const double p = milliseconds([&] {
      onEveryCore(visible, [&](int i) {
        QImage(QString::fromStdString(thumbnailpath(cacheRoot, thumbnailfolderfor(zoom), fileuri(files[std::size_t(i)]))));
      });
    });
    if (run < 0) continue;
    grid.push_back(g), floor.push_back(f), vips.push_back(v.wall), cached.push_back(c), pngs.push_back(p);
  }
  std::printf("uncached album of 256 24-megapixel JPEGs, visible cells drawn: %.0f ms; libjpeg-turbo at 1/8 on all "
              "cores %.0f ms: %.2fx (goal 1.2x); vipsthumbnail %.0f ms: %.2fx (medians of %d interleaved runs)\n",
              median(grid), median(floor), median(grid) / median(floor), median(vips), median(grid) / median(vips), runs);
  std::printf("cached album, visible cells drawn: %.1f ms (goal under 100); their PNGs decoded on all cores %.1f ms: "
              "%.2fx\n",
              median(cached), median(pngs), median(cached) / median(pngs));

  // The big library's thumbnails made once, untimed.
  const std::string libraryCache = libraryDir + "/../cache";
  {
    const std::vector<GridItem> all = libraryItems(libraryDir);
    const ThumbnailCache cache(libraryCache);
    onEveryCore(int(all.size()), [&](int i) { cache.thumbnail(all[std::size_t(i)].picture.imagefile, zoom); });
  }
  const long before = statusKilobytes("VmRSS:");
  std::vector<double> firstScreens, frames, floorFrames;
  long held = 0;
  for (int run = -1; run < runs; ++run) {
    Grid all{ThumbnailCache(libraryCache)};
    std::size_t count = 0;
    const double first = milliseconds([&] {
      std::vector<GridItem> items = libraryItems(libraryDir);
      count = items.size();
      all.open(std::move(items));
    });
    // A flick through a thousand pictures, a third of a row a frame, against drawing the same
    // number of cells from memory.
    QScrollBar* bar = all.view.verticalScrollBar();
    const int step = all.view.gridSize().height() / 3;
    std::vector<QImage> shown;
    for (int i = 0; i < visible; ++i)
      shown.push_back(all.loader.thumbnail(all.model.index(i).data(GridModel::PathRole).toString(),
                                           all.view.thumbnailDots(), i).image);
    QImage canvas(all.view.viewport()->size(), QImage::Format_RGB32);
    for (int frame = 0; frame < 600; ++frame) {
      const double f = milliseconds([&] {
        bar->setValue(bar->value() + step);
        QCoreApplication::processEvents();
        all.view.viewport()->repaint();
      });
      const double b = milliseconds([&] {
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), Qt::white);
        for (int i = 0; i < visible; ++i) painter.drawImage(QPoint((i % 5) * 300, (i / 5) * 290), shown[std::size_t(i)]);
      });
      if (run >= 0) frames.push_back(f), floorFrames.push_back(b);
    }
    held = std::max(held, statusKilobytes("VmRSS:"));
    if (run >= 0) firstScreens.push_back(first);
    if (run < 0) std::printf("All Pictures of %zu pictures\n", count);
  }
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  const double p95 = sorted[sorted.size() * 95 / 100];
  std::printf("All Pictures, first screen drawn: %.0f ms (goal under 300, medians of %d runs)\n", median(firstScreens),
              runs);
  std::printf("scrolling: frame median %.2f ms, 95th percentile %.2f ms (goal under 16); drawing the cells from "
              "memory %.2f ms: %.2fx (%zu frames)\n",
              median(frames), p95, median(floorFrames), median(frames) / median(floorFrames), frames.size());
  std::printf("memory with All Pictures open: %ld MB resident (%ld MB before it opened), peak %ld MB (goal at most "
              "400)\n",
              held / 1024, before / 1024, statusKilobytes("VmHWM:") / 1024);
  return 0;
}
