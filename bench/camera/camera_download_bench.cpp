// Time of "Save Picture" for the 1600 x 1200 sample picture of a new simulated camera: the
// JPEG transfer, the JPEG file, the naming dialog answered at once with its preview, the
// thumbnail bitmap, the flushes and the album's index; against its floor, measured in the same
// run: the camera's own transfer of the same picture, the decode at an eighth that the dialog's
// preview needs, and the two flushes the library needs (the picture and its thumbnail with
// their directory; then the album's index). Runs in a temporary home with the offscreen platform.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "albums/addcatfm.h"
#include "albums/albums.h"
#include "app/heap_settings.h"
#include "app/main_window.h"
#include "bench/support/bare_jpeg.h"
#include "bench/support/timing.h"
#include "camera/camera.h"
#include "camera/camera_window.h"
#include "import/import_album.h"
#include "library/atomic_file.h"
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
  // save asks for it (its information, then its JPEG transfer, into buffers made once);
  // libjpeg-turbo's own decode of those bytes at an eighth, the least a save that shows the
  // picture to be named must do; and the two flushes that a picture listed in an album needs:
  // its bytes and its thumbnail's in new files, flushed with their directory, then the album's
  // index written whole and flushed.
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
  const auto decode = [&] {
    if (fotivo::bench::barejpeg(reinterpret_cast<unsigned char*>(jpeg.data()), std::size_t(size), 1).isNull())
      std::exit(1);
  };
  const auto contents = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const auto flushes = [&](const fotivo::picentry& saved, const std::string& index) {
    const std::string picture = saved.imagefile + ".FLOOR", thumbnail = saved.thumbfile + ".FLOOR";
    std::ofstream(picture, std::ios::binary).write(jpeg.data(), size);
    std::ofstream(thumbnail, std::ios::binary) << contents(saved.thumbfile);
    if (!fotivo::syncfiles({picture, thumbnail}).empty() || !fotivo::writefileatomic(index + ".FLOOR", contents(index)).empty())
      std::exit(1);
  };

  constexpr int runs = 21;
  std::vector<double> saves, transfers, decodes, flushed;
  for (int run = 0; run < runs; ++run) {
    seam.onModal([](QDialog& dialog) {
      auto& form = static_cast<fotivo::Addcatfm&>(dialog);
      form.addname()->setText("BENCH");
      form.addcatbt()->click();
    });
    saves.push_back(milliseconds([&] { window.savePicture(); }));  // picture 1: 1600 x 1200
    const fotivo::picentry saved = main.state().model.piclist[main.state().model.piccount];
    const std::string index = std::filesystem::path(saved.imagefile).parent_path().string() + fotivo::photoidxname;
    transfers.push_back(milliseconds(transfer));
    decodes.push_back(milliseconds(decode));
    flushed.push_back(milliseconds([&] { flushes(saved, index); }));
  }
  window.closeSession();
  const double save = median(saves), camera = median(transfers), eighth = median(decodes), flush = median(flushed);
  std::printf("download of one 1600 x 1200 picture into TEMP: %.1f ms (best of %d; goal: under 60)\n",
              *std::min_element(saves.begin(), saves.end()), runs);
  std::printf("medians of %d in turn: save %.2f ms; the camera's transfer %.2f ms, the decode of its %d bytes at an "
              "eighth %.2f ms, the flushes of picture and thumbnail, then index %.2f ms\n",
              runs, save, camera, int(size), eighth, flush);
  std::printf("save / (transfer + decode at an eighth + flushes): %.2fx (goal: at most 1.2x)\n",
              save / (camera + eighth + flush));
  return main.state().model.piccount == runs ? 0 : 1;
}
