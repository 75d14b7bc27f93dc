// Time of "Save Picture" for the 1600 x 1200 sample picture of a new simulated camera: the
// JPEG transfer, the JPEG file, the naming dialog answered at once, the thumbnail bitmap and
// the album's index. Runs in a temporary home with the offscreen platform.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "albums/addcatfm.h"
#include "albums/albums.h"
#include "albums/import_album.h"
#include "app/main_window.h"
#include "camera/camera.h"
#include "camera/camera_window.h"
#include "tests/support/scripted_seam.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
  ::unsetenv("TQSDK_CARD");
  ::setenv("TQSDK_CAMERA", "card", 1);  // the simulated camera on its sample card
  std::filesystem::create_directories(home.path().toStdString() + "/library");
  std::filesystem::current_path(home.path().toStdString() + "/library");
  std::FILE* ini = std::fopen("CAMERA.INI", "wb");
  std::fputs("0,104,104,0,0,1\r\n", ini);
  std::fclose(ini);

  QApplication app(argc, argv);
  fotivo::test::ScriptedSeam seam;
  fotivo::Main main(seam);
  fotivo::installAlbums(main);
  fotivo::installCamera(main);
  main.startup();
  auto& window = *main.findChild<fotivo::CameraWindow*>("camera");
  if (fotivo::openImportAlbum(main) < 0 || !window.activate()) return 1;

  constexpr int runs = 10;
  double best = 1e30;
  for (int run = 0; run < runs; ++run) {
    seam.onModal([](QDialog& dialog) {
      auto& form = static_cast<fotivo::Addcatfm&>(dialog);
      form.addname()->setText("BENCH");
      form.addcatbt()->click();
    });
    const auto start = std::chrono::steady_clock::now();
    window.savePicture();  // picture 1: 1600 x 1200
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count());
  }
  window.closeSession();
  std::printf("download of one 1600 x 1200 picture into TEMP: %.1f ms (best of %d; goal: under 60)\n", best, runs);
  return main.state().model.piccount == runs ? 0 : 1;
}
