// Time of "Save Picture" for the 1600 x 1200 sample picture of a new simulated camera: the
// JPEG transfer, the JPEG file, the naming dialog answered at once, the thumbnail bitmap and
// the album's index; against its floor, a plain file copy of the saved JPEG's bytes, the two in
// turn. Runs in a temporary home with the offscreen platform.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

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

  constexpr int runs = 11;
  const auto milliseconds = [](auto step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<double> saves, copies;
  for (int run = 0; run < runs; ++run) {
    seam.onModal([](QDialog& dialog) {
      auto& form = static_cast<fotivo::Addcatfm&>(dialog);
      form.addname()->setText("BENCH");
      form.addcatbt()->click();
    });
    saves.push_back(milliseconds([&] { window.savePicture(); }));  // picture 1: 1600 x 1200
    const std::string saved = main.state().model.piclist[main.state().model.piccount].imagefile;
    copies.push_back(milliseconds([&] {
      std::filesystem::copy_file(saved, saved + ".COPY", std::filesystem::copy_options::overwrite_existing);
    }));
  }
  std::sort(saves.begin(), saves.end());
  std::sort(copies.begin(), copies.end());
  window.closeSession();
  std::printf("download of one 1600 x 1200 picture into TEMP: %.1f ms (best of %d; goal: under 60)\n", saves.front(),
              runs);
  std::printf("save %.2f ms, plain copy of its JPEG %.3f ms (medians of %d in turn): %.1fx\n", saves[runs / 2],
              copies[runs / 2], runs, saves[runs / 2] / copies[runs / 2]);
  return main.state().model.piccount == runs ? 0 : 1;
}
