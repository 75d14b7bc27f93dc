// Opening an album of 256 pictures with the thumbnail strip shown (index read, list rebuilt,
// the first page of six thumbnails loaded and shown), and one page turn against its floor:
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

  // The page turn from page 1 to page 2 against reading the bitmaps of page 2, in turn.
  std::vector<double> turns, reads;
  std::size_t bytes = 0;
  std::vector<char> buffer(1 << 16);
  for (int run = 0; run < 41; ++run) {
    turns.push_back(milliseconds([&] {
      main.state().thumbfirst = 1;
      main.morethumb()->click();
    }));
    reads.push_back(milliseconds([&] {
      for (int p = 7; p <= 12; ++p) {
        const int fd = ::open(main.state().model.piclist[p].thumbfile.c_str(), O_RDONLY | O_CLOEXEC);
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer.data(), buffer.size())) > 0;) bytes += std::size_t(n);
        if (fd >= 0) ::close(fd);
      }
    }));
  }
  std::printf("page turn %.3f ms, reading its six bitmaps %.3f ms (medians of 41 in turn): %.2fx\n",
              median(turns), median(reads), median(turns) / median(reads));
  return bytes > 0 ? 0 : 1;
}
