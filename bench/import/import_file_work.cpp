// The file work of one import from disk, as the running program does it, against its floor,
// djpeg -scale 1/8 of the same file as a whole process (the entropy decoding of the whole file),
// the two in turn. The work follows the handler (see import_work.h). The program's start is not
// part of the work: it runs once, before the first run.
// Usage: import_file_work RUNS <picture> <album directory>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/heap_settings.h"
#include "bench/import/import_work.h"
#include "bench/support/timing.h"
#include "library/paths.h"
#include "import/album_names.h"

int main(int argc, char* argv[]) {
  using namespace fotivo::bench;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s RUNS <picture> <album directory>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  fotivo::keepfreedmemory();  // as the program does at start
  QApplication app(argc, argv);
  const int runs = std::atoi(argv[1]);
  const std::string source = argv[2], dir = argv[3], t = fotivo::filepart(source);
  const std::string imagefile = dir + "/" + t, thumbfile = fotivo::importthumbname(dir, t);

  const auto removed = [&] {
    std::filesystem::remove(imagefile);
    std::filesystem::remove(thumbfile);
  };
  Comparison comparison("import from disk", "djpeg -scale 1/8");
  return stepAgainstProcess(comparison, runs, removed, [&] { return importFileWork(source, dir); },
                            words("djpeg -scale 1/8 -outfile /dev/null " + source), 60)
             ? 0
             : 1;
}
