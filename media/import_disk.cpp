#include "media/import_disk.h"

#include <QAction>

#include "albums/picture_files.h"
#include "app/change_guard.h"
#include "app/library_view.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/picture_file.h"
#include "import/album_names.h"
#include "import/from_folder.h"
#include "import/import_album.h"
#include "import/picture_naming.h"
#include "import/store_picture.h"
#include "library/import_target.h"
#include "library/names.h"
#include "library/paths.h"

namespace fotivo {
namespace {

// The name the picture is stored under in dir: f, or the user's answer while the name is no
// usable file name of an album (a double quote, a control character, an index's name, ...)
// or it or its thumbnail would replace a file of the album. "" when the user gives up.
std::string storename(ModalSeam& seam, const std::string& dir, const std::string& f) {
  for (std::string t = f;;) {
    const NameProblem problem = checkname(t);
    const std::string taken = problem == NameProblem::none ? takenby(dir, t) : std::string();
    if (problem == NameProblem::none && taken.empty()) return t;
    const std::string question =
        problem != NameProblem::none
            ? "The picture cannot be stored in the Album as " + t + ". " + nameproblemtext(problem) +
                  " Please rename it."
            : "There is already a file named " + taken + " in the Album. Please rename it.";
    t = seam.input(QString::fromStdString(question), "Dupicate file", QString::fromStdString(f)).toStdString();
    if (t.empty()) return t;
  }
}

// Tells that the file is refused, and why when the reason is known.
void refuse(ModalSeam& seam, const std::string& file, const QString& reason) {
  seam.message("The file " + QString::fromStdString(file) + " is not a picture that can be imported" +
                   (reason.isEmpty() ? "" : ": " + reason) + ". Nothing was imported.",
               "Import Picture", ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
}

// Steps 2 to 9: the file, its name and comment, the copy, the thumbnail and the record.
void importfile(Main& main, const std::string& d) {
  const Model& model = main.state().model;
  // 2. and 3. The file; several chosen at once go in as a batch.
  const QStringList chosen = main.seam().openFiles("Import Picture", "*.*");
  // A video has no picture to name in the dialog: it goes in as a batch of one.
  if (chosen.size() > 1 || (chosen.size() == 1 && PictureFile(chosen.front()).isVideo()))
    return importfiles(main, chosen);
  const std::string source = chosen.isEmpty() ? std::string() : chosen.front().toStdString();
  if (source.empty()) return;
  // A file that is no picture, or one whose picture cannot be read, is refused before the
  // user names it; a camera's native file is imported through the JPEG copy beside it.
  if (const PictureFile look(QString::fromStdString(companionpath(source))); !look.readable()) {
    refuse(main.seam(), source, look.problem());
    return;
  }
  // The copy into the album starts now and runs beside the preview's decoding and the naming;
  // it is kept only when the picture is stored.
  PictureCopy copy(source, d);
  // 4. Its name and comment.
  const std::string f = filepart(source);
  const std::optional<PictureNaming> named =
      askpicturename(main, QString::fromStdString("Import . . " + f), source);
  if (!named) return;
  // A picture of which nothing could be decoded gives no thumbnail.
  if (named->thumbnail.isNull()) {
    refuse(main.seam(), source, named->problem);
    return;
  }
  // 5. and 6. The name it is stored under, taken at once: when another program took it
  // meanwhile, the user is asked for another.
  std::string t = storename(main.seam(), d, f);
  while (!t.empty() && !reservefile(d + "/" + t)) t = storename(main.seam(), d, f);
  if (t.empty()) return;
  // 7. to 9. The picture, its thumbnail and its record; a picture that the index could not
  // record leaves no files behind.
  Arrival arrival;
  arrival.picture = {named->name, named->comment, d + "/" + t, importthumbname(d, t)};
  arrival.place = storedcopy(copy, arrival.picture.imagefile);
  arrival.thumbnail = named->thumbnail;
  const AlbumUpdate added = storepicture(libraryfile(model, model.curalbum), d, arrival);
  main.report(added.problems, "Import Picture");
  showalbum(main, d, added);
}

}  // namespace

void importpix(Main& main) {
  const Model& model = main.state().model;
  const libentry& album = model.liblist[model.curalbum];
  // 1. Only an album receives pictures.
  if (album.islib) {
    main.seam().message("You must open an Album to recieve the import !", "Where to Import");
    return;
  }
  if (!changeable(main, model.curalbum, "Import Picture") || !roomForPicture(main, "Import Picture")) return;
  importfile(main, album.dir);
  // 10. The first picture, and the strip from page 1.
  showfirstpicture(main);
}

void installImportDisk(Main& main) {
  QObject::connect(main.item("importpix"), &QAction::triggered, &main, [&main] { importpix(main); });
}

}  // namespace fotivo
