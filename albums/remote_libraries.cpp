/*
 * Handles the remote library commands. createrlib needs the main library to be changeable, loads
 * the list of known libraries and shows the drive form. attachlib offers the known libraries with
 * a "Search" button; Search opens the drive list, which attaches on its own through attachlibrary.
 * attachlibrary loads the index, which appends its libraries after liblast, settles their
 * ownership, then refreshes the tree and clears the strip, the album frame's title and the picture
 * list.
 */
#include "albums/remote_libraries.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <filesystem>

#include "albums/drivefm.h"
#include "albums/drivelist.h"
#include "albums/listform.h"
#include "app/change_guard.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/moved_library.h"
#include "library/containment.h"
#include "library/remote_entry.h"

namespace fotivo {

void createrlib(Main& main) {
  if (!changeable(main, 0, "Create remote Library")) return;
  main.remoteload();
  main.seam().showModal(drivefm(main));
}

void attachlib(Main& main) {
  const Model& model = main.state().model;
  main.remoteload();
  QStringList rows;
  for (int i = 0; i <= model.rmtlast; ++i) rows << QString::fromStdString(model.rmtlist[i]);
  const ListChoice choice = asklist(main, "Known Libraries", rows, true);
  // After a Search the row is -1, so the check below returns.
  if (choice.searched) main.seam().showModal(drivelist(main));

  const int row = choice.row;
  // Rows run from 0 through rmtlast; an empty entry is skipped.
  if (row < 0 || row > model.rmtlast || model.rmtlist[row].empty()) return;
  // An entry in the former place of a read-only main library belongs to that place.
  const std::string dir = remotedir(model.rmtlist[row]);
  // The liblast check keeps liblist[0] from being read when no library is loaded.
  const bool readonlyplace = model.liblast >= 0 && model.liblist[0].readonly && pathinside(dir, model.liblist[0].dir);
  attachlibrary(main, dir + libidxname, readonlyplace);
}

void attachlibrary(Main& main, const std::string& file, bool readonlyplace) {
  // This is the liblist position of the first entry that loadlib appends.
  const int first = main.state().model.liblast + 1;
  main.loadlib(file);
  if (readonlyplace)
    keepreadonly(main, first, file, main.state().model.liblist[0].dir);
  else
    offerownlibrary(main, first, std::filesystem::path(file).parent_path().string());
  main.catrefresh();
  if (main.state().thumbson) main.clearthumb();
  main.Frame2()->setTitle(" ");
  main.pics()->clear();
}

void installRemoteLibraries(Main& main) {
  QObject::connect(main.item("createrlib"), &QAction::triggered, &main, [&main] { createrlib(main); });
  QObject::connect(main.item("attachlib"), &QAction::triggered, &main, [&main] { attachlib(main); });
}

}  // namespace fotivo
