#include "import/from_folder.h"

#include <QAction>
#include <QMenu>

#include "albums/picture_files.h"
#include "app/busy_pointer.h"
#include "app/change_guard.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "import/batch_options.h"
#include "import/batch_window.h"
#include "import/file_source.h"

namespace fotivo {

namespace {

const QString title = "Import Pictures";

// The open album, when it can receive pictures; -1 after telling the user why not.
int receivingalbum(Main& main) {
  const Model& model = main.state().model;
  if (model.liblist[model.curalbum].islib) {
    main.seam().message("You must open an Album to recieve the import !", "Where to Import");
    return -1;
  }
  return changeable(main, model.curalbum, title) ? model.curalbum : -1;
}

void importpaths(Main& main, int album, std::vector<std::string> paths, bool newonly) {
  FileSource source(std::move(paths));
  importbatch(main, source, album, newonly, title);
  showfirstpicture(main);
}

}  // namespace

void importfolder(Main& main) {
  const int album = receivingalbum(main);
  if (album < 0) return;
  const std::string folder = main.seam().openFolder("Import Pictures From Folder").toStdString();
  if (folder.empty()) return;
  // Every file of the tree is looked at, which on a card takes a while.
  std::vector<std::string> paths = [&folder] {
    const BusyPointer busy;
    return folderpictures(folder);
  }();
  if (paths.empty()) {
    main.seam().message(QString::fromStdString("The folder " + folder + " holds no pictures that can be imported."),
                        title);
    return;
  }
  const std::optional<BatchChoice> choice = askbatch(main, title, "Import", false);
  if (!choice) return;
  importpaths(main, album, std::move(paths), choice->newonly);
}

void importfiles(Main& main, const QStringList& files) {
  const int album = receivingalbum(main);
  if (album < 0) return;
  std::vector<std::string> paths;
  for (const QString& file : files) paths.push_back(file.toStdString());
  // In the order chosen; those already in the library are skipped, as a batch does.
  importpaths(main, album, std::move(paths), true);
}

void installImportFolder(Main& main) {
  QMenu* menu = main.menu("importmenu");
  auto* item = new QAction("From Folder...", menu);
  item->setObjectName("importfolder");
  menu->insertAction(main.menu("twainmenu")->menuAction(), item);
  QObject::connect(item, &QAction::triggered, &main, [&main] { importfolder(main); });
}

}  // namespace fotivo
