/*
 * Gathers what an import checks and decides before it stores anything. importalbum finds the
 * import album, which becomes the active position, selected and expanded in the category list. The
 * model's picture count is held against piccapacity. uniquename picks a new picture's name from a
 * stamp. Each refusal tells the user first.
 */
#include "import/import_album.h"

#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/outline.h"
#include "library/import_target.h"

namespace fotivo {

int openImportAlbum(Main& main) {
  Model& model = main.state().model;
  const int temp = importalbum(model);
  if (temp < 0) {
    main.seam().message("No album \"TEMP\" is open to receive imported pictures.", "Import",
                        ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
    return -1;
  }
  model.actlib = temp;
  main.catagory()->setListIndex(temp);
  main.catagory()->setExpanded(temp, true);
  return temp;
}

bool roomForPicture(Main& main, const QString& title) {
  // A count equal to piccapacity already refuses: with a capacity of 10, piccount 9 lets one more
  // in and piccount 10 does not.
  if (main.state().model.piccount < piccapacity) return true;
  main.seam().message(QString("The album is full: it holds %1 pictures, as many as an album can keep. "
                              "Please make room or choose another album.")
                          .arg(piccapacity),
                      title, ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
  return false;
}

std::string nameImport(ModalSeam& seam, const std::string& dir, const std::string& stamp,
                       std::initializer_list<std::string_view> exts, const QString& title) {
  // An empty name from uniquename means none is free; it is still returned, so callers must test
  // for "" after the message.
  std::string name = uniquename(dir, stamp, exts);
  if (name.empty())
    seam.message("Too many pictures were saved within this minute. Please wait a minute.", title);
  return name;
}

}  // namespace fotivo
