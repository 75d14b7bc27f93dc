// The step to another picture in full screen on a 1920 x 1080 screen, through 24-megapixel
// camera JPEGs, each in turn with its floor:
// - a step to a picture not read ahead (backwards, while the next one forward was read ahead):
//   from the key to the picture drawn on the screen, against libjpeg-turbo's own decode of the
//   same file at the least of its scales that still covers the picture fitted to the screen;
// - a step to the picture read ahead: from the key to the picture drawn on the screen, on its
//   own (it is to stay under 1 ms).
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/heap_settings.h"
#include "bench/support/bare_jpeg.h"
#include "bench/support/timing.h"
#include "media/full_screen.h"

namespace {

using fotivo::bench::Comparison;
using fotivo::bench::runStep;

constexpr int wide = 6000, high = 4000;  // 24 megapixels
constexpr QSize screen(1920, 1080);

// A camera-like picture: smooth light, detail and sensor noise, so that it costs what a
// photograph costs to decode.
QString makePicture(const QTemporaryDir& dir, int n) {
  QImage image(wide, high, QImage::Format_RGB32);
  QRandomGenerator noise(n + 1);
  for (int y = 0; y < high; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < wide; ++x) {
      const int grain = int(noise.bounded(24));
      const int detail = ((x / 7 + y / 5 + n * 3) % 9) * 6;
      row[x] = qRgb((x * 200 / wide + grain + detail) & 255, (y * 180 / high + grain) & 255,
                    (120 + n * 40 + grain - detail / 2) & 255);
    }
  }
  const QString picture = dir.filePath(QString("CAM%1.JPG").arg(n));
  if (!image.save(picture, "JPEG", 92)) std::exit(1);
  return picture;
}

void press(QWidget& view, Qt::Key key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&view, &down);
  view.repaint();  // the picture on the screen
}

// The view has read the next picture ahead, and the machine has calmed down after it.
void settle(const fotivo::FullScreen& view) {
  do {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (!view.aheadRead());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  fotivo::keepfreedmemory();  // as the program does at start
  QApplication app(argc, argv);
  QTemporaryDir dir;
  std::vector<fotivo::FullScreen::Picture> pictures;
  for (int n = 0; n < 3; ++n) pictures.push_back({makePicture(dir, n), QString("CAM%1").arg(n), "a comment"});
  const QString floorFile = pictures[0].path;

  fotivo::FullScreen view(pictures, 0, nullptr);
  view.setGeometry(QRect(QPoint(0, 0), screen));
  view.show();
  QCoreApplication::processEvents();
  settle(view);

  // libjpeg-turbo's least scale, in eighths, that still covers the picture fitted to the screen.
  const QSize fitted = QSize(wide, high).scaled(screen, Qt::KeepAspectRatio);
  unsigned eighths = 1;
  while (eighths < 8 && (wide * eighths < 8u * unsigned(fitted.width()) || high * eighths < 8u * unsigned(fitted.height())))
    ++eighths;
  const auto decode = [&] {
    QFile file(floorFile);
    if (!file.open(QIODevice::ReadOnly)) std::exit(1);
    const QByteArray bytes = file.readAll();
    const QImage image = fotivo::bench::barejpeg(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                 std::size_t(bytes.size()), eighths);
    if (image.width() < fitted.width()) std::exit(1);
  };

  constexpr int rounds = 15;
  Comparison notAhead("step to a picture not read ahead", "libjpeg-turbo decode at the covering scale");
  std::vector<double> aheadWall, aheadCpu;
  for (int round = 0; round < rounds; ++round) {
    // Shown 0, 1 read ahead: back to 2 is read now.
    notAhead.add(0, runStep([&] { press(view, Qt::Key_Left); }));
    if (view.plan().shown() != 2 || view.picture().image.isNull()) return 1;
    settle(view);
    notAhead.add(1, runStep(decode));
    // Shown 2, 1 read ahead (the step went backwards): back to 1 is read ahead.
    const fotivo::bench::Times step = runStep([&] { press(view, Qt::Key_Left); });
    aheadWall.push_back(step.wall);
    aheadCpu.push_back(step.cpu);
    if (view.plan().shown() != 1 || view.picture().image.size() != fitted) return 1;
    // Forward again to 2, then to 0, which reads 1 ahead as at the start.
    for (int step = 0; step < 2; ++step) {
      settle(view);
      press(view, Qt::Key_Right);
    }
    settle(view);
  }
  std::printf("%d x %d JPEGs on a %d x %d screen, shown fitted at %d x %d; the floor decodes at %u/8; medians of %d rounds in turn\n",
              wide, high, screen.width(), screen.height(), fitted.width(), fitted.height(), eighths, rounds);
  notAhead.print();
  std::printf("step to the picture read ahead: median %.2f ms wall, %.2f ms CPU (%d runs)\n",
              fotivo::bench::median(aheadWall), fotivo::bench::median(aheadCpu), rounds);
  return 0;
}
