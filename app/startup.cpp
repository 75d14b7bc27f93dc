// The program's start: the window's first size and place, the start values, the main library,
// the tree, the settings files and the scanner, in that order.
#include <QAction>
#include <QMenu>
#include <filesystem>
#include <system_error>

#include "app/library_view.h"
#include "app/main_window.h"
#include "app/moved_library.h"
#include "app/outline.h"
#include "library/camera_settings.h"
#include "library/editor_settings.h"
#include "platform/twain/twain.h"

namespace fotivo {

void Main::startup() {
  startwindow();
  checkscanner();
}

void Main::startwindow() {
  // 1. The strip is hidden; the window takes the size and place the user gave it last.
  setOuterHeight(stripHiddenHeight);
  restoreplace();
  // 2. Start values; the home directory is the directory the program was started in.
  Model& model = state_.model;
  model.actlib = 0;
  model.liblast = -1;
  model.curalbum = 0;
  model.rmtlast = 0;
  state_.thumbson = false;
  state_.camopen = false;
  state_.imgformat = 0;
  std::error_code cwderror;
  model.homedir = std::filesystem::current_path(cwderror).string();
  if (cwderror) {
    report({{".", "The directory the program was started in could not be read: " + cwderror.message() +
                      ". No library was opened."}});
    return;
  }
  model.libdir = model.homedir;
  // 3. and 4. The main library: created on first start, loaded otherwise.
  createmain();
  if (model.liblast == -1) loadlib(model.homedir + libidxname);
  offerownlibrary(*this, 0, model.homedir);
  // 5. The tree, with the main library opened.
  catrefresh();
  if (catagory_->listCount() > 0) catagory_->setExpanded(0, true);
  // 6. The external editor.
  EditorSettingsFile editor = loadeditorsettings(model.homedir);
  report(editor.problems);
  if (editor.exists) {
    state_.editorpath = editor.editorpath;
    item("editpix")->setEnabled(true);
  }
  // 7. The camera: port, camera types and bit rate of the session, and the image format.
  CameraSettingsFile camera = loadcamerasettings(model.homedir);
  report(camera.problems);
  if (camera.exists) {
    state_.camsession.port = camera.settings.port;
    state_.camsession.cameratype = camera.settings.cameratype;
    state_.camsession.cameratype2 = camera.settings.cameratype2;
    state_.camsession.bitrate = camera.settings.bitrate;
    state_.imgformat = camera.settings.imgformat;
    item("Impcam")->setEnabled(true);
  }
  // The window follows changes that other programs make to the files it shows.
  new LibraryWatch(*this);
}

void Main::checkscanner() {
  // 8. The scanner.
  if (TWAIN_IsAvailable() == 1) menu("twainmenu")->menuAction()->setEnabled(true);
}

}  // namespace fotivo
