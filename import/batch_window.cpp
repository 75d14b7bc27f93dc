#include "import/batch_window.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QProgressDialog>
#include <thread>

#include "app/library_view.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/twips.h"
#include "library/index_update.h"

namespace fotivo {

namespace {

// Every album of the library that holds album: what the library already holds.
std::vector<std::string> libraryalbums(const Model& model, int album) {
  int hdr = album;
  while (hdr > 0 && !model.liblist[hdr].islib) --hdr;
  std::vector<std::string> dirs;
  for (int p = hdr + 1; p <= model.liblast && !model.liblist[p].islib; ++p) dirs.push_back(model.liblist[p].dir);
  return dirs;
}

// The count and the picture in hand; a long file name is shortened in its middle, so that the
// dialog keeps its width.
QString progresstext(int n, int total, const std::string& label, const QFont& font) {
  const QString name = QFontMetrics(font).elidedText(QString::fromStdString(label), Qt::ElideMiddle, px(6000));
  return QString("%1 of %2\n%3").arg(n).arg(total).arg(name);
}

}  // namespace

BatchReport importbatch(Main& main, BatchSource& source, int album, bool newonly, const QString& title,
                        const std::function<std::string(const BatchReport&)>& text) {
  const Model& model = main.state().model;
  // The thumbnail fits the naming dialog's preview box, as a single import's does.
  const BatchTarget target{libraryfile(model, album), model.liblist[album].dir, libraryalbums(model, album),
                           QSize(px(1500), px(1500)), {}};

  QProgressDialog progress(progresstext(0, source.count(), "", main.font()), "Cancel", 0, source.count(), &main);
  progress.setObjectName("batchprogress");
  progress.setWindowTitle(title);
  progress.setWindowModality(Qt::WindowModal);
  progress.setAutoReset(false);
  progress.setAutoClose(false);
  progress.setMinimumDuration(0);
  std::atomic<bool> cancel = false;
  QObject::connect(&progress, &QProgressDialog::canceled, [&] {
    cancel = true;
    progress.setLabelText(progress.labelText() + "\nStopping after this picture...");
  });
  main.seam().showModeless(progress);

  QEventLoop loop;
  BatchReport report;
  std::thread worker([&] {
    report = runbatch(source, target, newonly, cancel, [&](int n, int total, const std::string& label) {
      QMetaObject::invokeMethod(&progress, [&progress, &cancel, n, total, label] {
        if (cancel) return;
        progress.setValue(n - 1);
        progress.setLabelText(progresstext(n, total, label, progress.font()));
      }, Qt::QueuedConnection);
    });
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  progress.hide();

  // The album as it now is stays in view while the user reads the report.
  showalbum(main, target.albumdir, readalbum(target.albumdir));
  const bool whole = report.stopped.empty() && !report.full;
  main.seam().message(QString::fromStdString(text(report)), title, ModalSeam::Buttons::Ok,
                      whole ? ModalSeam::Icon::Information : ModalSeam::Icon::Exclamation);
  return report;
}

}  // namespace fotivo
