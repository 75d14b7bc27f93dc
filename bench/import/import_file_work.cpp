// The file work of one import from disk, as one process, in the order of the handler: the copy
// into the album starts, the dialog's preview of the picture is decoded (a working image box
// of 1500 x 1500 twips) meanwhile, then the copy is stored and the thumbnail bitmap written
// beside it.
// Usage: import_file_work <picture> <album directory>
#include <QApplication>
#include <cstdio>
#include <string>

#include "app/image_box.h"
#include "app/twips.h"
#include "library/paths.h"
#include "media/import_disk.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <picture> <album directory>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string source = argv[1], dir = argv[2], t = fotivo::filepart(source);

  fotivo::PictureCopy copy(source, dir);
  fotivo::ImageBox gvbox1;
  gvbox1.resize(fotivo::px(1500), fotivo::px(1500));
  gvbox1.setImageFile(QString::fromStdString(source));
  const fotivo::Problems problems =
      fotivo::storeimport(copy, dir + "/" + t, gvbox1.CurrentPicture(), fotivo::importthumbname(dir, t));
  for (const fotivo::FileProblem& problem : problems) std::fprintf(stderr, "%s\n", problem.message.c_str());
  return problems.empty() ? 0 : 1;
}
