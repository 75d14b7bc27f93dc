#include "albums/album_commands.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QString>

#include "albums/addcatfm.h"
#include "app/change_guard.h"
#include "app/library_view.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/qt_text.h"
#include "library/containment.h"
#include "library/library_changes.h"
#include "library/names.h"

namespace fotivo {
namespace {

using Buttons = ModalSeam::Buttons;
using Icon = ModalSeam::Icon;

// No album is open: the album frame shows none, the picture list is empty, and the commands
// that need an open album find the library header hdr in its place, as at start-up.
void showNoAlbum(Main& main, int hdr) {
  Model& model = main.state().model;
  model.curalbum = hdr;
  model.albumdir.clear();
  model.piccount = 0;
  shownoalbum(main);
}

// The open album, when it belongs to the active library; otherwise the user is told and -1
// comes back.
int openAlbumOfActiveLibrary(Main& main, const QString& title) {
  const Model& model = main.state().model;
  const int album = model.curalbum;
  if (album < 0 || album > model.liblast || model.liblist[album].islib) {
    main.seam().message("Please open an album first.", title);
    return -1;
  }
  if (libraryheader(model, album) != libraryheader(model, model.actlib)) {
    main.seam().message("The open album \"" + text(model.liblist[album].name) +
                            "\" belongs to another library than the active one. Please open it again.",
                        title);
    return -1;
  }
  return album;
}

// Tells the user which files Delete Album left where they were, when it left any.
void tellLeft(ModalSeam& seam, const std::vector<std::string>& files, const QString& what) {
  if (files.empty()) return;
  QStringList names;
  for (const std::string& file : files) names << text(file);
  seam.message(what + names.join(", ") + ".", "Delete Album", Buttons::Ok, Icon::Information);
}

}  // namespace

void Addcat(Main& main) {
  Model& model = main.state().model;
  if (model.liblast + 1 >= libcapacity) {
    main.seam().message(QString("The album list is full (%1 libraries and albums). No album can be added.")
                            .arg(libcapacity),
                        "Add Album", Buttons::Ok, Icon::Exclamation);
    return;
  }
  const int hdr = libraryheader(model, model.actlib);
  if (!changeable(main, hdr, "Add Album")) return;
  const QString title = "Add Album to the " + text(model.liblist[hdr].name) + " Library";
  const std::optional<AddcatAnswer> named = askaddcat(main, {.mode = AddcatMode::addalbum, .title = title});
  if (!named) return;

  // The dialog gives the name in upper case.
  const std::string& name = named->name;
  bool unique = true;
  for (int p = hdr + 1; p <= model.liblast && !model.liblist[p].islib; ++p) {
    if (rtrimmed(model.liblist[p].name) == rtrimmed(name)) {
      main.seam().message("Each Album must have a unque name !", "Definition error", Buttons::Ok,
                          Icon::Exclamation);
      unique = false;
    }
  }
  if (!unique) return;
  if (const NameProblem problem = checkname(name); problem != NameProblem::none) {
    main.seam().message(text(nameproblemtext(problem)) + " No album was added.", "Definition error",
                        Buttons::Ok, Icon::Exclamation);
    return;
  }

  model.libdir = model.liblist[hdr].dir;
  const std::string dir = model.libdir + "/" + name;
  const LibraryUpdate added = addalbum(model.libdir + libidxname, {false, name, named->comment, dir});
  main.report(added.problems, "Add Album");
  // A new album leaves the tree folded, showing the library headers only.
  showlibrary(main, hdr, added, added.done ? TreeRows::folded : TreeRows::kept);
  if (!added.done) return;
  showNoAlbum(main, hdr);
}

void EditCat(Main& main) {
  Model& model = main.state().model;
  const int album = openAlbumOfActiveLibrary(main, "Edit Album");
  if (album < 0 || !changeable(main, album, "Edit Album comments")) return;
  const std::optional<AddcatAnswer> edit =
      askaddcat(main, {.mode = AddcatMode::albumcomment,
                       .name = text(model.liblist[album].name),
                       .comment = text(model.liblist[album].comment)});
  if (!edit) return;

  const int hdr = libraryheader(model, album);
  const LibraryUpdate edited =
      editalbum(model.liblist[hdr].dir + libidxname, model.liblist[album].dir, edit->name, edit->comment);
  main.report(edited.problems, "Edit Album");
  showlibrary(main, hdr, edited);
  if (!edited.done) return;
  main.Label1()->setText(text(edit->comment));
}

void delcat(Main& main) {
  Model& model = main.state().model;
  const libentry target = model.liblist[model.curalbum];
  if (target.name == "TEMP") {
    main.seam().message("The 'TEMP' Album is required for importing and can not be deleted.", "Delete Album");
    return;
  }
  const int album = openAlbumOfActiveLibrary(main, "Delete Album");
  if (album < 0 || !changeable(main, album, "Delete Album")) return;
  if (main.seam().message("Do you really want to delete " + text(target.name) + "?", "Delete Album",
                          Buttons::OkCancel) != ModalSeam::Answer::Ok)
    return;

  // Only the files that the album lists are deleted; anything else found in its directory
  // is the user's and stays, with the directory. The album leaves the list only when its
  // files are gone and the library index no longer lists it.
  const int hdr = libraryheader(model, album);
  const AlbumDeletion deletion = deletealbum(model.liblist[hdr].dir + libidxname, target.dir);
  main.report(deletion.problems, "Delete Album");
  showlibrary(main, hdr, deletion, deletion.done ? TreeRows::folded : TreeRows::kept);
  if (!deletion.done) return;
  showNoAlbum(main, hdr);
  tellLeft(main.seam(), deletion.kept,
           "The directory " + text(target.dir) + " held files that the album did not list. They were kept: ");
  tellLeft(main.seam(), deletion.outside, "The album named files outside its directory " + text(target.dir) +
                                       ". They were not deleted: ");
}

}  // namespace fotivo
