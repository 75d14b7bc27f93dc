// A batch import as a process of its own, for the test that kills it mid-batch.
// Usage: batch_process <library index> <album directory> <folder>
#include <QCoreApplication>
#include <cstdio>

#include "import/batch.h"
#include "import/file_source.h"

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <library index> <album directory> <folder>\n", argv[0]);
    return 2;
  }
  QCoreApplication app(argc, argv);
  fotivo::FileSource source(fotivo::folderpictures(argv[3]));
  const fotivo::BatchTarget target{argv[1], argv[2], {argv[2]}, QSize(100, 100), {}};
  const std::atomic<bool> cancel = false;
  const fotivo::BatchReport report = fotivo::runbatch(source, target, true, cancel, [](int, int, const std::string&) {});
  std::printf("%s\n", fotivo::reporttext(report).c_str());
  return 0;
}
