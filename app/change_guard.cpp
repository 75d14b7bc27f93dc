/*
 * Refuses changes to an entry that is read-only for the session, or whose library is, and tells
 * the user why in a message box.
 */
#include "app/change_guard.h"

#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/qt_text.h"

namespace fotivo {

bool changeable(Main& main, int pos, const QString& command) {
  const Model& model = main.state().model;
  // Positions outside the list are not guarded and pass.
  if (pos < 0 || pos > model.liblast) return true;
  const libentry& entry = model.liblist[pos];
  const libentry& library = model.liblist[libraryheader(model, pos)];
  QString why;
  // The library's read-only state is checked first, so its message wins over the album's.
  if (library.readonly)
    why = "The library " + text(library.name) + " is read-only for this session: its index names directories in " +
          text(library.dir) + ", elsewhere than where it was found.";
  else if (entry.readonly)
    why = "The album " + text(entry.name) + " is read-only for this session: its picture index names files "
          "outside its directory " + text(entry.dir) + ".";
  else
    return true;
  main.seam().message(why + " " + command + " was refused: nothing was changed or written.", command,
                      ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
  return false;
}

}  // namespace fotivo
