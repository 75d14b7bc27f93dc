#include "bench/import/import_work.h"

#include <cstdio>

#include "albums/picture_files.h"
#include "app/image_box.h"
#include "app/twips.h"
#include "import/album_names.h"
#include "library/atomic_file.h"
#include "library/paths.h"

namespace fotivo::bench {

bool importFileWork(const std::string& source, const std::string& dir) {
  const std::string t = filepart(source);
  PictureCopy copy(source, dir);
  ImageBox gvbox1;
  gvbox1.resize(px(1500), px(1500));
  gvbox1.setImageFile(QString::fromStdString(source));
  // The store's steps before the record, which this work leaves out.
  Problems problems = copy.store(dir + "/" + t);
  if (problems.empty()) problems = writethumbnail(gvbox1.CurrentPicture(), importthumbname(dir, t));
  if (problems.empty()) problems = syncdirectory(dir);
  for (const FileProblem& problem : problems) std::fprintf(stderr, "%s\n", problem.message.c_str());
  return problems.empty();
}

}  // namespace fotivo::bench
