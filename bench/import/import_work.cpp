#include "bench/import/import_work.h"

#include <cstdio>

#include "albums/picture_files.h"
#include "app/image_box.h"
#include "app/picture_file.h"
#include "app/twips.h"
#include "import/album_names.h"
#include "library/atomic_file.h"
#include "library/paths.h"

namespace fotivo::bench {

bool importFileWork(const std::string& source, const std::string& dir) {
  const std::string t = filepart(source);
  // The handler's look at the file before the copy starts.
  if (!PictureFile(QString::fromStdString(source)).readable()) {
    std::fprintf(stderr, "%s is not a picture that can be imported\n", source.c_str());
    return false;
  }
  PictureCopy copy(source, dir);
  // The naming dialog's preview, which becomes the thumbnail.
  ImageBox gvbox1;
  gvbox1.resize(px(1500), px(1500));
  gvbox1.setImageFile(QString::fromStdString(source));
  const QImage thumbnail = gvbox1.CurrentPicture();
  // The store's steps before the record, in its order; the record is left out.
  Problems problems = writethumbnail(thumbnail, importthumbname(dir, t));
  if (problems.empty()) problems = copy.store(dir + "/" + t);
  if (problems.empty()) problems = syncdirectory(dir);
  for (const FileProblem& problem : problems) std::fprintf(stderr, "%s\n", problem.message.c_str());
  return problems.empty();
}

}  // namespace fotivo::bench
