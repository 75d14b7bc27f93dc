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

#include <jpeglib.h>

#include "app/heap_settings.h"
#include "app/image_box.h"
#include "app/modal_seam.h"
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

// libjpeg-turbo's decode of the file into 32-bit pixels, as a picture of Qt's, at the least of
// its scales (eighths) that is at least the given width, with its fastest inverse DCT and plain
// upsampling of colour; the whole picture, decoded in full quality, when no width is given.
QImage decodeBare(const QByteArray& file, int width = 0) {
  jpeg_decompress_struct decoder{};
  jpeg_error_mgr errors{};
  decoder.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(file.constData()),
               static_cast<unsigned long>(file.size()));
  jpeg_read_header(&decoder, TRUE);
  decoder.out_color_space = JCS_EXT_BGRX;
  if (width > 0) {
    decoder.scale_denom = 8;
    decoder.scale_num = std::max(1u, (8 * unsigned(width) + decoder.image_width - 1) / decoder.image_width);
    decoder.dct_method = JDCT_IFAST;
    decoder.do_fancy_upsampling = FALSE;
  }
  jpeg_start_decompress(&decoder);
  QImage image(int(decoder.output_width), int(decoder.output_height), QImage::Format_RGB32);
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = image.scanLine(int(decoder.output_scanline));
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
  return image;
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
    if (!file.open(QIODevice::ReadOnly) || decodeBare(file.readAll(), copied).width() < copied) std::exit(1);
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
    painter.drawImage(QRect(at.left, at.top, int(4000 * box.PrintScale()), int(3000 * box.PrintScale())), decoded);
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
