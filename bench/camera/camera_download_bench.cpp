// Time of "Save Picture" for the 1600 x 1200 sample picture of a new simulated camera: the
// JPEG transfer, the JPEG file, the naming dialog answered at once with its preview, the
// thumbnail bitmap, the flushes and the album's index; against its floor, the camera's own
// transfer of the same picture and a plain write of its bytes, the two in turn. Runs in a
// temporary home with the offscreen platform.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>


#include "albums/addcatfm.h"
#include "albums/albums.h"
#include "albums/import_album.h"
#include "app/heap_settings.h"
#include "app/main_window.h"
#include "bench/support/bare_jpeg.h"
#include "bench/support/timing.h"
#include "camera/camera.h"
#include "camera/camera_window.h"
#include "tests/support/scripted_seam.h"
#include "tqbridge.h"

using fotivo::bench::median;
using fotivo::bench::milliseconds;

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

  fotivo::keepfreedmemory();  // as the program does at start
  QApplication app(argc, argv);
  fotivo::test::ScriptedSeam seam;
  fotivo::Main main(seam);
  fotivo::installAlbums(main);
  fotivo::installCamera(main);
  main.startup();
  auto& window = *main.findChild<fotivo::CameraWindow*>("camera");
  main.state().jpegquality = 1;  // CAMERA.INI's quality, which the menu command reads before it opens the window
  if (fotivo::openImportAlbum(main) < 0 || !window.activate()) return 1;

  // The floor, in three steps timed apart: the camera's own work for the same picture as the
  // save asks for it (its information, then its JPEG transfer, into buffers made once); a plain
  // write of its bytes to a new file; and libjpeg-turbo's own decode of those bytes at an
  // eighth, the least a save that shows the picture to be named must do.
  TQILCameraRec* session = &main.state().camsession;
  std::vector<char> work(14401), source, jpeg(1000001);
  int32_t size = 0;
  const auto transfer = [&] {
    TQILPictInfoRec info{};
    TQILPictInfoC specific{};
    if (TQILGetCameraPictInfo(session, 1, -1, 1, 0, work.data(), &info, &specific) != 0) std::exit(1);
    source.resize(std::size_t(info.workingsize) + 1);
    if (TQILGetCameraPictureAsJPEG(session, 1, -1, &info, main.state().jpegquality, &size, info.workingsize,
                                   source.data(), 1000000, jpeg.data()) != 0)
      std::exit(1);
  };
  const auto write = [&](const std::string& file) {
    std::ofstream(file, std::ios::binary).write(jpeg.data(), size);
  };
  const auto decode = [&] {
    if (fotivo::bench::barejpeg(reinterpret_cast<unsigned char*>(jpeg.data()), std::size_t(size), 1).isNull())
      std::exit(1);
  };

  constexpr int runs = 21;
  std::vector<double> saves, transfers, writes, decodes;
  for (int run = 0; run < runs; ++run) {
    seam.onModal([](QDialog& dialog) {
      auto& form = static_cast<fotivo::Addcatfm&>(dialog);
      form.addname()->setText("BENCH");
      form.addcatbt()->click();
    });
    saves.push_back(milliseconds([&] { window.savePicture(); }));  // picture 1: 1600 x 1200
    const std::string saved = main.state().model.piclist[main.state().model.piccount].imagefile;
    transfers.push_back(milliseconds(transfer));
    writes.push_back(milliseconds([&] { write(saved + ".FLOOR"); }));
    decodes.push_back(milliseconds(decode));
  }
  window.closeSession();
  const double save = median(saves), camera = median(transfers), plain = median(writes), eighth = median(decodes);
  std::printf("download of one 1600 x 1200 picture into TEMP: %.1f ms (best of %d; goal: under 60)\n",
              *std::min_element(saves.begin(), saves.end()), runs);
  std::printf("medians of %d in turn: save %.2f ms; the camera's transfer %.2f ms, a plain write of its %d bytes "
              "%.3f ms, their decode at an eighth %.2f ms\n",
              runs, save, camera, int(size), plain, eighth);
  std::printf("save / (transfer + plain write): %.2fx\n", save / (camera + plain));
  std::printf("save / (transfer + plain write + decode at an eighth): %.2fx\n", save / (camera + plain + eighth));
  return main.state().model.piccount == runs ? 0 : 1;
}
