// "From Folder..." of a folder of camera pictures into a fresh album, as the running program's
// batch does it (copy, fingerprint, thumbnail decoded on the second core, record), against its
// floor: a plain copy of the folder beside djpeg -scale 1/8 of each picture, two processes in
// parallel (bench/import/folder_floor). The two in turn; the album is emptied between runs.
// Usage: batch_folder_work RUNS <folder> <work directory> <floor script>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/heap_settings.h"
#include "bench/support/timing.h"
#include "import/batch.h"
#include "import/file_source.h"
#include "library/atomic_file.h"

int main(int argc, char* argv[]) {
  using namespace fotivo::bench;
  namespace fs = std::filesystem;
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s RUNS <folder> <work directory> <floor script>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  fotivo::keepfreedmemory();  // as the program does at start
  QApplication app(argc, argv);
  const int runs = std::atoi(argv[1]);
  const std::string folder = argv[2], work = argv[3], album = work + "/A", libfile = work + "/LIBIDX.IDX";
  fotivo::writefileatomic(libfile, "#TRUE#,\"Main\",\"\",\"" + work + "\"\r\n#FALSE#,\"A\",\"\",\"" + album + "\"\r\n");
  const std::string floorScript = argv[4];

  const auto batch = [&] {
    fotivo::FileSource source(fotivo::folderpictures(folder));
    const std::atomic<bool> cancel = false;
    // On a worker thread of its own, as the program runs it.
    fotivo::BatchReport report;
    std::thread([&] {
      report = fotivo::runbatch(source, {libfile, album, {album}, QSize(100, 100), {}}, false, cancel,
                                [](int, int, const std::string&) {});
    }).join();
    if (report.imported == report.total) return true;
    std::fprintf(stderr, "%s\n", fotivo::reporttext(report).c_str());
    return false;
  };
  const auto emptied = [&] {
    fs::remove_all(album);
    fs::create_directory(album);
    fs::remove_all(work + "/copy");
  };
  Comparison comparison("From Folder batch", "cp + djpeg -scale 1/8");
  return stepAgainstProcess(comparison, runs, emptied, batch, {floorScript, folder, work + "/copy"}, 600) ? 0 : 1;
}
