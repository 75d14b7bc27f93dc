#include "bench/import/import_work.h"

#include <cstdio>

#include "app/image_box.h"
#include "app/twips.h"
#include "library/paths.h"
#include "media/import_disk.h"

namespace fotivo::bench {

bool importFileWork(const std::string& source, const std::string& dir) {
  const std::string t = filepart(source);
  PictureCopy copy(source, dir);
  ImageBox gvbox1;
  gvbox1.resize(px(1500), px(1500));
  gvbox1.setImageFile(QString::fromStdString(source));
  const Problems problems = storeimport(copy, dir + "/" + t, gvbox1.CurrentPicture(), importthumbname(dir, t));
  for (const FileProblem& problem : problems) std::fprintf(stderr, "%s\n", problem.message.c_str());
  return problems.empty();
}

}  // namespace fotivo::bench
