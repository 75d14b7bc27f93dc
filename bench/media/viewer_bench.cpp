// The viewer with a 12-megapixel camera picture, each step in turn with its floor:
// - loading it and copying the picture as shown to the clipboard, against libjpeg-turbo's own
//   fastest decode of the file to 32-bit pixels at the least scale that gives the copied size;
// - printing the loaded picture to a PDF file at printer resolution, against the same picture,
//   decoded beforehand, drawn at the same place on a page of Qt's printer alone.
// Reports the peak resident memory of the viewer's own steps as well.
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/heap_settings.h"
#include "app/image_box.h"
#include "app/modal_seam.h"
#include "bench/support/bare_jpeg.h"
#include "bench/support/timing.h"
#include "media/print_picture.h"
#include "media/viewpix.h"

namespace {

using fotivo::bench::Comparison;
using fotivo::bench::runStep;

QString makePicture(const QTemporaryDir& dir) {
  QImage image(4000, 3000, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 4000, 3000);
  gradient.setColorAt(0, Qt::darkBlue);
  gradient.setColorAt(1, Qt::yellow);
  painter.fillRect(image.rect(), gradient);
  painter.end();
  const QString picture = dir.filePath("LARGE.JPG");
  image.save(picture, "JPEG", 90);
  return picture;
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// The least of libjpeg-turbo's scales, in eighths, that gives at least width dots across.
unsigned eighthsFor(int width, int whole) {
  return std::max(1u, (8 * unsigned(width) + unsigned(whole) - 1) / unsigned(whole));
}

QImage decodeBare(const QByteArray& file, unsigned eighths = 8) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData());
  return fotivo::bench::barejpeg(bytes, std::size_t(file.size()), eighths);
}

void toPdf(QPrinter& printer, const QString& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  fotivo::keepfreedmemory();  // as the program does at start
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString picture = makePicture(dir);
  fotivo::QtModalSeam seam;

  int copied = 0;  // the width of the picture as the viewer shows and copies it
  fotivo::Viewpix viewer(seam, nullptr);  // made once and kept, as the program does
  const auto load = [&] {
    viewer.Load(picture);
    viewer.Cpytoclip();
    copied = QApplication::clipboard()->image().width();
    if (copied <= 0) std::exit(1);
  };
  fotivo::ImageBox box;
  box.setImageFile(picture);
  const auto print = [&] {
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, dir.filePath("viewer.pdf"));
    if (!fotivo::printpicture(box, printer)) std::exit(1);
  };
  const auto decode = [&] {
    QFile file(picture);
    if (!file.open(QIODevice::ReadOnly) || decodeBare(file.readAll(), eighthsFor(copied, 4000)).width() < copied)
      std::exit(1);
  };

  // The viewer's own peak, before the floors run.
  load();
  print();
  const double peak = peakMegabytes();

  QImage decoded;  // the picture as the viewer holds it for printing, decoded once
  {
    QFile file(picture);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    decoded = decodeBare(file.readAll());
  }
  const auto printBare = [&] {
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, dir.filePath("bare.pdf"));
    const fotivo::PrintPosition at =
        fotivo::centredposition(printer.width(), printer.height(), 4000, 3000, box.PrintScale());
    QPainter painter(&printer);
    const float scale = box.PrintScale();
    painter.drawImage(QRect(at.left, at.top, int(4000 * scale), int(3000 * scale)), decoded);
  };

  constexpr int rounds = 11;
  Comparison loading("viewer load + copy", "libjpeg-turbo scaled decode");
  Comparison printing("viewer print to PDF", "bare PDF page");
  for (int round = 0; round < rounds; ++round) {
    loading.add(0, runStep(load));
    loading.add(1, runStep(decode));
    printing.add(0, runStep(print));
    printing.add(1, runStep(printBare));
  }
  std::printf("4000 x 3000 JPEG, copied as shown at %d dots wide; medians of %d rounds in turn\n", copied,
              rounds);
  loading.print();
  printing.print();
  std::printf("peak resident memory of the viewer's steps: %.1f MB\n", peak);
  return 0;
}
