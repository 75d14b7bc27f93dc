// Opening an album of 256 pictures with the thumbnail strip shown (index read, list rebuilt,
// the first page of six thumbnails loaded and shown), and page turns against their floor:
// reading the page's six bitmap files with the bare system calls, the two in turn, medians.
#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "albums/albums.h"
#include "app/heap_settings.h"
#include "app/main_window.h"
#include "app/outline.h"
#include "bench/support/timing.h"
#include "tests/support/scripted_seam.h"

namespace {

using fotivo::bench::median;
using fotivo::bench::milliseconds;

template <typename Step>
double bestMilliseconds(int runs, Step step) {
  double best = 1e30;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  fotivo::keepfreedmemory();  // as the program does at start
  QApplication app(argc, argv);
  QTemporaryDir home;
  const std::string dir = home.path().toStdString();
  QDir().mkpath(home.path() + "/BIG");
  QDir().mkpath(home.path() + "/TEMP");
  std::ofstream(dir + "/LIBIDX.IDX", std::ios::binary)
      << "#TRUE#,\"Main\",\"\",\"" << dir << "\"\r\n#FALSE#,\"BIG\",\"\",\"" << dir << "/BIG\"\r\n#FALSE#,\"TEMP\",\"\",\""
      << dir << "/TEMP\"\r\n";
  std::ofstream index(dir + "/BIG/PHOTOIDX.IDX", std::ios::binary);
  QImage thumb(100, 75, QImage::Format_RGB888);
  thumb.fill(Qt::darkCyan);
  for (int p = 1; p <= 256; ++p) {
    const std::string name = "P" + std::to_string(p);
    thumb.save(QString::fromStdString(dir + "/BIG/" + name + ".THB"), "BMP");
    index << "\"" << name << "\",\"Picture number " << p << "\",\"" << dir << "/BIG/" << name << ".JPG\",\"" << dir
          << "/BIG/" << name << ".THB\"\r\n";
  }
  index.close();
  QDir::setCurrent(home.path());

  fotivo::test::ScriptedSeam seam;
  fotivo::Main main(seam);
  fotivo::installAlbums(main);
  main.startup();
  main.item("viewthumb")->trigger();
  main.show();

  const double open = bestMilliseconds(20, [&] { main.catagory()->setExpanded(1, true); });
  const double turn = bestMilliseconds(20, [&] {
    main.state().thumbfirst = 1;
    main.morethumb()->click();
  });
  std::printf("open an album of %d pictures with the strip shown: %.2f ms (goal: under 15)\n",
              main.state().model.piccount, open);
  std::printf("one page turn: %.2f ms (goal: under 5)\n", turn);

  // Reading the bitmaps of the page that starts at first with the bare system calls.
  std::size_t bytes = 0;
  std::vector<char> buffer(1 << 16);
  const auto readPage = [&](int first) {
    for (int p = first; p < first + 6; ++p) {
      const int fd = ::open(main.state().model.piclist[p].thumbfile.c_str(), O_RDONLY | O_CLOEXEC);
      for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer.data(), buffer.size())) > 0;) bytes += std::size_t(n);
      if (fd >= 0) ::close(fd);
    }
  };

  // "-->" from the first page on, as the user pages through: between turns the window is idle
  // and reads the next page ahead (timed apart). Each turn against reading the bitmaps of the
  // page it shows, in turn.
  std::vector<double> turns, reads, aheads;
  main.state().thumbfirst = 1;
  main.showthumb();
  for (int run = 0; run < 41; ++run) {
    aheads.push_back(milliseconds([] { QCoreApplication::processEvents(); }));
    turns.push_back(milliseconds([&] { main.morethumb()->click(); }));
    reads.push_back(milliseconds([&] { readPage(main.state().thumbfirst); }));
  }
  // The same turn with nothing read ahead: the window never idle in between.
  std::vector<double> coldTurns, coldReads;
  for (int run = 0; run < 41; ++run) {
    coldTurns.push_back(milliseconds([&] {
      main.state().thumbfirst = 1;
      main.morethumb()->click();
    }));
    coldReads.push_back(milliseconds([&] { readPage(7); }));
  }
  std::printf("page turn, the page read ahead while the window was idle: %.3f ms, reading its six bitmaps %.3f ms "
              "(medians of 41 in turn): %.2fx\n",
              median(turns), median(reads), median(turns) / median(reads));
  std::printf("the idle work after a turn (the repaint and the read-ahead) %.3f ms; a turn with nothing read ahead "
              "%.3f ms against %.3f ms: %.2fx\n",
              median(aheads), median(coldTurns), median(coldReads), median(coldTurns) / median(coldReads));
  return bytes > 0 ? 0 : 1;
}
