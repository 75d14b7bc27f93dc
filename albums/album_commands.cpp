#include "albums/album_commands.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QString>
#include <filesystem>
#include <set>
#include <system_error>

#include "albums/addcatfm.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/moved_library.h"
#include "library/containment.h"
#include "library/directory.h"
#include "library/names.h"
#include "library/paths.h"

namespace fotivo {
namespace {

namespace fs = std::filesystem;
using Buttons = ModalSeam::Buttons;
using Icon = ModalSeam::Icon;

QString text(const std::string& s) { return QString::fromStdString(s); }

std::string rtrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// No album is open: the album frame shows none, the picture list is empty, and the commands
// that need an open album find the library header hdr in its place, as at start-up.
void showNoAlbum(Main& main, int hdr) {
  Model& model = main.state().model;
  model.curalbum = hdr;
  model.albumdir.clear();
  model.piccount = 0;
  main.Label1()->setText(" ");
  main.Frame2()->setTitle("");
  main.pics()->clear();
  if (main.state().thumbson) main.clearthumb();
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

// Files of the album directory that its picture index lists, with the index itself. Files it
// names outside the directory are never the album's to delete: those that exist go to outside.
std::set<fs::path> listedFiles(const std::string& dir, QStringList& outside) {
  Model album;
  album.albumdir = dir;
  std::set<fs::path> listed{fs::path(dir + photoidxname)};
  picload(album);
  for (int p = 1; p <= album.piccount; ++p) {
    const picentry& picture = album.piclist[p];
    for (const std::string& file : {picture.imagefile, picture.thumbfile, companionpath(picture.imagefile)}) {
      std::error_code error;
      if (fileinside(file, dir))
        listed.insert(fs::path(file).lexically_normal());
      else if (fs::exists(fs::symlink_status(file, error)) && !outside.contains(text(file)))
        outside << text(file);
    }
  }
  return listed;
}

// Keeps the positions that the program holds on the same entries after entries from pos on
// moved by one place (by +1 after an insertion, -1 after a removal at pos).
void shiftPositions(Model& model, int pos, int by) {
  for (int* held : {&model.curalbum, &model.actlib, &model.actlibhdr})
    if (*held >= pos) *held += by;
}

}  // namespace

void Addcat(Main& main) {
  ProgramState& state = main.state();
  Model& model = state.model;
  if (model.liblast + 1 >= libcapacity) {
    main.seam().message(QString("The album list is full (%1 libraries and albums). No album can be added.")
                            .arg(libcapacity),
                        "Add Album", Buttons::Ok, Icon::Exclamation);
    return;
  }
  const int hdr = libraryheader(model, model.actlib);
  if (!changeable(main, hdr, "Add Album")) return;
  Addcatfm& dialog = addcatfm(main);
  state.dlgok = false;
  state.dlgmode = 1;
  dialog.setWindowTitle("Add Album to the " + text(model.liblist[hdr].name) + " Library");
  main.seam().showModal(dialog);
  if (!state.dlgok) return;

  dialog.addname()->setText(dialog.addname()->text().toUpper());
  const std::string name = dialog.name();
  for (int p = hdr + 1; p <= model.liblast && !model.liblist[p].islib; ++p) {
    if (rtrimmed(model.liblist[p].name) == rtrimmed(name)) {
      main.seam().message("Each Album must have a unque name !", "Definition error", Buttons::Ok,
                          Icon::Exclamation);
      state.dlgok = false;
    }
  }
  if (!state.dlgok) return;
  if (const NameProblem problem = checkname(name); problem != NameProblem::none) {
    main.seam().message(text(nameproblemtext(problem)) + " No album was added.", "Definition error",
                        Buttons::Ok, Icon::Exclamation);
    return;
  }

  model.libdir = model.liblist[hdr].dir;
  const std::string dir = model.libdir + "/" + name;
  std::error_code error;
  if (fs::exists(dir, error) || !fs::create_directory(dir, error)) {
    main.seam().message(text("The album directory " + dir + " could not be created: " +
                             (error ? error.message() : std::string("a file or directory of that name exists")) +
                             ". No album was added."),
                        "Add Album", Buttons::Ok, Icon::Exclamation);
    return;
  }
  insertentry(model, hdr + 1, {false, name, dialog.comment(), dir});
  shiftPositions(model, hdr + 1, 1);
  if (!main.savelib(model.libdir + libidxname, hdr)) {
    removeentry(model, hdr + 1);
    shiftPositions(model, hdr + 1, -1);
    fs::remove(dir, error);
  }
  main.catrefresh();
  showNoAlbum(main, hdr);
}

void EditCat(Main& main) {
  ProgramState& state = main.state();
  Model& model = state.model;
  const int album = openAlbumOfActiveLibrary(main, "Edit Album");
  if (album < 0 || !changeable(main, album, "Edit Album comments")) return;
  Addcatfm& dialog = addcatfm(main);
  state.dlgok = false;
  state.dlgmode = 2;
  dialog.addname()->setText(text(model.liblist[album].name));
  dialog.addcomt()->setPlainText(text(model.liblist[album].comment));
  main.seam().showModal(dialog);
  if (!state.dlgok) return;

  const libentry before = model.liblist[album];
  model.liblist[album].name = dialog.name();
  model.liblist[album].comment = dialog.comment();
  const int hdr = libraryheader(model, album);
  if (!main.savelib(model.liblist[hdr].dir + libidxname, hdr)) {
    model.liblist[album] = before;
    return;
  }
  main.Label1()->setText(text(model.liblist[album].comment));
}

void delcat(Main& main) {
  Model& model = main.state().model;
  const libentry& target = model.liblist[model.curalbum];
  if (target.name == "TEMP") {
    main.seam().message("The 'TEMP' Album is required for importing and can not be deleted.", "Delete Album");
    return;
  }
  const int album = openAlbumOfActiveLibrary(main, "Delete Album");
  if (album < 0 || !changeable(main, album, "Delete Album")) return;
  if (main.seam().message("Do you really want to delete " + text(target.name) + "?", "Delete Album",
                          Buttons::OkCancel) != ModalSeam::Answer::Ok)
    return;
  const std::string dir = target.dir;
  const DirectoryListing listing = listdirectory(dir, " The album was not deleted and its files were left as they were.");
  if (!main.report(listing.problems, "Delete Album")) return;
  const int hdr = libraryheader(model, album);
  showNoAlbum(main, hdr);

  // Only the files that the album lists are deleted; anything else found in its directory
  // is the user's and stays, with the directory. A directory that leads out of the library
  // is not the album's own: nothing in it is deleted.
  QStringList outside, kept;
  std::set<fs::path> listed = listedFiles(dir, outside);
  std::error_code error;
  if (!directoryinside(dir, model.liblist[libraryheader(model, album)].dir)) {
    listed.clear();
    outside.clear();
  }
  for (const DirectoryEntry& file : listing.entries) {
    const fs::path path = fs::path(dir) / file.name;
    if (listed.count(path.lexically_normal()) && file.kind != PathKind::directory)
      fs::remove(path, error);
    else
      kept << QString::fromStdString(file.name);
  }
  if (kept.isEmpty()) fs::remove(dir, error);

  removeentry(model, album);
  shiftPositions(model, album + 1, -1);
  main.catrefresh();
  main.savelib(model.liblist[hdr].dir + libidxname, hdr);
  if (!kept.isEmpty())
    main.seam().message("The directory " + text(dir) + " held files that the album did not list. They were kept: " +
                            kept.join(", ") + ".",
                        "Delete Album", Buttons::Ok, Icon::Information);
  if (!outside.isEmpty())
    main.seam().message("The album named files outside its directory " + text(dir) + ". They were not deleted: " +
                            outside.join(", ") + ".",
                        "Delete Album", Buttons::Ok, Icon::Information);
}

}  // namespace fotivo
