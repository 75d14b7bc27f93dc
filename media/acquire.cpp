#include "media/acquire.h"

#include <QFileInfo>
#include <QListWidget>

#include "app/change_guard.h"
#include "app/library_view.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "import/import_album.h"
#include "import/picture_naming.h"
#include "import/store_picture.h"
#include "library/atomic_file.h"
#include "library/import_target.h"
#include "library/paths.h"
#include "media/source_dialog.h"
#include "platform/twain/twain.h"

namespace fotivo {

void seltwain(Main& main) {
  Problems problems;
  TWAIN_SelectImageSource([&main](const std::vector<ScanSource>& sources, int current) {
    if (sources.empty()) {
      main.seam().message("No scanner was found.", "Select source");
      return -1;
    }
    SourceDialog dialog(&main);
    for (const ScanSource& source : sources) dialog.sources()->addItem(QString::fromStdString(source.label));
    dialog.sources()->setCurrentRow(std::max(current, 0));
    main.seam().showModal(dialog);
    return dialog.result() == QDialog::Accepted ? dialog.sources()->currentRow() : -1;
  }, &problems);
  main.report(problems);
}

namespace {

// A directory the scanner can write its file into.
bool canReceive(const std::string& dir) {
  const QFileInfo info(QString::fromStdString(dir));
  return info.isDir() && info.isWritable();
}

// Takes a name in dir from the stamp and scans the page into it as NAME.bmp: the scan's path,
// or "" when the name was refused or nothing was written (a failed write is told, and the name
// given up).
std::string scanInto(Main& main, const std::string& dir, const std::string& stamp) {
  const std::string name = nameImport(main.seam(), dir, stamp, {"bmp", "JPG"}, "Twain Import");
  if (name.empty()) return {};
  const std::string scan = dir + "/" + name + ".bmp";
  Problems failed;
  if (TWAIN_AcquireToFilename(scan, &failed) == 0) return scan;
  removefile(scan);
  main.report(failed, "Twain Import");
  return {};
}

// The import album's directory has gone (its drive removed, say): the scan is kept in the
// main library's TEMP directory, or the library directory itself, and the user is told where.
void keepScan(Main& main, const std::string& dir, const std::string& stamp) {
  const std::string& homedir = main.state().model.homedir;
  const std::string maintemp = homedir + tempname;
  const std::string keep = canReceive(maintemp) ? maintemp : homedir;
  const std::string kept = scanInto(main, keep, stamp);
  if (kept.empty()) return;
  main.seam().message(QString::fromStdString("The album TEMP cannot receive the scan: its directory " + dir +
                                             " cannot be written (is its drive still there?). The scan was kept as " +
                                             kept + "."),
                      "Twain Import", ModalSeam::Buttons::Ok, ModalSeam::Icon::Exclamation);
}

}  // namespace

void Aquire(Main& main) {
  const Model& model = main.state().model;
  const std::string stamp = stampname();
  const int temp = openImportAlbum(main);
  if (temp < 0 || !changeable(main, temp, "Twain Import") || !roomForPicture(main, "Twain Import")) return;
  // The import album's own directory: an attached library's TEMP keeps its pictures itself.
  const std::string dir = model.liblist[temp].dir;
  if (!canReceive(dir)) return keepScan(main, dir, stamp);
  const std::string scanbmp = scanInto(main, dir, stamp);
  if (scanbmp.empty()) return;
  const std::string scanjpg = withextension(scanbmp, "JPG");

  const std::optional<PictureNaming> named = askpicturename(main, "Twain Import", scanjpg, NamingSource::scan);
  if (!named) return;
  // The dialog wrote the JPEG file and the thumbnail; they are the scan's only copy.
  Arrival arrival;
  arrival.picture = {named->name, named->comment, scanjpg, scanbmp};
  arrival.onlycopy = true;
  const AlbumUpdate added = storepicture(libraryfile(model, temp), dir, arrival);
  main.report(added.problems, "Twain Import");
  showalbum(main, dir, added);
}

}  // namespace fotivo
