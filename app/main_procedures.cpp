// The procedures that the main window offers every window: the model's loads with their
// problems reported, and the tree, picture list and thumbnail strip drawn anew.
#include <QListWidget>
#include <QStringList>

#include "app/fit_text.h"
#include "app/main_window.h"
#include "app/modal_seam.h"
#include "app/outline.h"
#include "app/picture_file.h"
#include "app/qt_text.h"
#include "pictures/kinds.h"
#include "pictures/video.h"

namespace fotivo {

namespace {

// " (0:07)", or "" for a clip whose length cannot be read.
QString videolength(const std::string& path) {
  // The file is opened for each video row at every refresh of the list.
  const PictureFile clip(QString::fromStdString(path));
  if (!clip.isVideo() || !clip.readable()) return {};
  return " (" + QString::fromStdString(pictures::duration_text(clip.durationMs())) + ")";
}

}  // namespace

// Every problem goes into one message, separated by blank lines; true only when there were none,
// which the load wrappers below pass on.
bool Main::report(const Problems& problems, const QString& title) {
  if (problems.empty()) return true;
  QStringList lines;
  for (const FileProblem& problem : problems) lines << text(problem.message);
  seam_.message(lines.join("\n\n"), title, ModalSeam::Buttons::Ok,
                ModalSeam::Icon::Exclamation);
  return false;
}

bool Main::createmain() { return report(fotivo::createmain(state_.model)); }
bool Main::loadlib(const std::string& file) { return report(fotivo::loadlib(state_.model, file)); }
bool Main::picload() { return report(fotivo::picload(state_.model)); }
bool Main::remoteload() { return report(fotivo::remoteload(state_.model)); }

void Main::catrefresh() {
  const Model& model = state_.model;
  catagory_->clear();
  // liblist runs from 0 to liblast inclusive; libraries indent one level, albums two, and each tip
  // shows name and comment on two lines.
  for (int p = 0; p <= model.liblast; ++p) {
    const libentry& entry = model.liblist[p];
    catagory_->addItem(text(entry.name));
    catagory_->setIndent(p, entry.islib ? 1 : 2);
    catagory_->setRowTip(p, text(entry.name + "\n" + entry.comment));
  }
}

void Main::picrefresh() {
  const Model& model = state_.model;
  pics_->clear();
  QStringList rows;
  // piclist runs from 1 to piccount, so list row r shows piclist[r + 1].
  for (int p = 1; p <= model.piccount; ++p) {
    const picentry& picture = model.piclist[p];
    // A video's length follows its name.
    const QString length = pictures::is_video_name(picture.imagefile) ? videolength(picture.imagefile) : QString();
    // A row reads name, any length, then the comment between "  << " and "  >>", for example
    // "Beach (0:07)  << sunset  >>".
    rows << text(picture.name) + length + "  << " + text(picture.comment) + "  >>";
  }
  pics_->addItems(rows);
  fitRows(pics_);
  // The strip recomputes its paging for the new picture count, when it exists.
  if (thumbStrip_ != nullptr) thumbStrip_->updatePaging();
}

void Main::showthumb() {
  // Without a strip this does nothing.
  if (thumbStrip_ != nullptr) thumbStrip_->showthumb();
}

void Main::clearthumb() {
  if (thumbStrip_ != nullptr) thumbStrip_->clearthumb();
}

}  // namespace fotivo
