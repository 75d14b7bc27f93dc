// The fotivo program: the main window, every subsystem wired into it, started in the library
// directory that the command line chooses.
#include <QApplication>
#include <QStandardPaths>
#include <fontconfig/fontconfig.h>
#include <iostream>
#include <memory>
#include <cstdlib>
#include <optional>
#include <thread>

#include "albums/albums.h"
#include "albums/picture_ops.h"
#include "albums/remote_libraries.h"
#include "app/after_first_paint.h"
#include "app/heap_settings.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/program_style.h"
#include "browse/grid_pane.h"
#include "camera/camera.h"
#include "entry/command_line.h"
#include "entry/import_check.h"
#include "entry/library_folder.h"
#include "entry/play_check.h"
#include "import/from_folder.h"
#include "media/import_disk.h"
#include "media/media.h"

int main(int argc, char* argv[]) {
  fotivo::keepfreedmemory();
  const bool exitWhenShownAsked = qEnvironmentVariableIntValue("FOTIVO_EXIT_WHEN_SHOWN") == 1;
  // Answered before Qt starts, so that --help and --version need no display.
  const fotivo::CommandLine line = fotivo::parseCommandLine({argv + 1, argv + argc});
  if (const auto status = fotivo::answerOnTerminal(line, std::cout, std::cerr)) return *status;

  // Reading the font configuration takes milliseconds: it is read on the second core while Qt
  // connects to the display, so that the first text does not wait for it.
  std::jthread fontConfiguration(FcInit);
  QApplication app(argc, argv);
  QApplication::setStyle(new fotivo::ProgramStyle);
  QGuiApplication::setDesktopFileName("org.fotivo.Fotivo");
  // Used by the package check: the program plays the clip named and ends.
  if (qEnvironmentVariableIsSet("FOTIVO_CHECK_PLAY")) fotivo::playcheck(qEnvironmentVariable("FOTIVO_CHECK_PLAY"));
  fotivo::QtModalSeam qtSeam;
  fotivo::ImportCheckSeam importCheck(qEnvironmentVariable("FOTIVO_CHECK_IMPORT").split(':', Qt::SkipEmptyParts));
  const bool importCheckAsked = qEnvironmentVariableIsSet("FOTIVO_CHECK_IMPORT");
  fotivo::ModalSeam& seam = importCheckAsked ? static_cast<fotivo::ModalSeam&>(importCheck) : qtSeam;

  const std::string problem =
      fotivo::enterLibrary(line, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).toStdString());
  if (!problem.empty()) {
    std::cerr << problem << "\n";
    seam.message(QString::fromStdString(problem), "Fotivo Folio", fotivo::ModalSeam::Buttons::Ok,
                 fotivo::ModalSeam::Icon::Critical);
    return 1;
  }

  // On the heap, which start-up fills in huge pages: the window holds the whole library list.
  const auto window = std::make_unique<fotivo::Main>(seam);
  fotivo::Main& main = *window;
  fotivo::installAlbums(main);
  fotivo::installCamera(main);
  fotivo::installMedia(main);
  fotivo::installRemoteLibraries(main);
  fotivo::installPictureOps(main);
  fotivo::installImportDisk(main);
  fotivo::installImportFolder(main);
  main.startwindow();
  // After start-up has opened the main library: a grid kept shown from the last run shows it.
  fotivo::installBrowse(main);

  // The scanner check loads the scanner library with its backends: it runs right after the
  // first paint, before the user can open a menu.
  fotivo::AfterFirstPaint scannerCheck(main, [&main] { main.checkscanner(); });
  // Used by the start-up benchmark and the package check: the program ends at once when its window is on the
  // screen, with no confirmation and nothing closed.
  std::optional<fotivo::AfterFirstPaint> exitWhenShown;
  if (exitWhenShownAsked) exitWhenShown.emplace(main, [] { std::_Exit(0); });
  // Used by the package check: the program imports the pictures named and ends.
  std::optional<fotivo::AfterFirstPaint> importWhenShown;
  if (importCheckAsked) importWhenShown.emplace(main, [&importCheck, &main] { importCheck.run(main); });
  main.show();

  return app.exec();
}
