// The album tree's Expand and Collapse: an album row opens the album, a library row makes its
// library the active one.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

#include "app/busy_pointer.h"
#include "app/main_window.h"
#include "app/moved_library.h"
#include "app/outline.h"
#include "app/qt_text.h"
#include "library/directory.h"

namespace fotivo {

// Opens tree row r. An album row becomes the current album, and its picture list and strip are
// reloaded. A library row becomes the active library. Rows outside 0..liblast are ignored.
void Main::openEntry(int r) {
  Model& model = state_.model;
  if (r < 0 || r > model.liblast) return;
  const libentry& entry = model.liblist[r];
  if (!entry.islib) {
    // The previous current album's folder is shown closed before the new one is marked open.
    catagory_->setPictureType(model.curalbum, Outline::ClosedFolder);
    catagory_->setPictureType(r, Outline::OpenFolder);
    model.curalbum = r;
    frame2_->setTitle("Current Album is " + text(entry.name));
    label1_->setText(text(entry.comment));
    pics_->clear();
    model.albumdir = entry.dir;
    // busy lasts until the album branch returns, spanning the path checks and the loading.
    BusyPointer busy;
    const PathCheck dir = examinepath(model.albumdir, "The album directory", " The album is shown empty.");
    report(dir.problems);
    // Pictures are loaded only when the album directory exists and its index file is anything but
    // missing. Otherwise piccount is zeroed and the album shows empty.
    if (dir.kind == PathKind::directory &&
        examinepath(model.albumdir + photoidxname, "The file", "").kind != PathKind::missing) {
      picload();
      offerownalbum(*this);
      picrefresh();
      if (pics_->count() > 0) pics_->setCurrentRow(0);
      if (state_.thumbson) {
        clearthumb();
        // The strip starts again at picture 1, and cell (1, 1) is selected.
        state_.thumbfirst = 1;
        showthumb();
        grid1_->setCurrentCell(1, 1);
      }
    } else {
      model.piccount = 0;
      if (state_.thumbson) clearthumb();
    }
    return;
  }
  // A library header: it becomes the active library; the open album stays open.
  if (model.actlib != r) catagory_->setExpanded(model.actlib, false);
  catagory_->setPictureType(model.actlib, Outline::ClosedFolder);
  catagory_->setPictureType(r, Outline::OpenFolder);
  frame1_->setTitle("Active Library is " + text(entry.name));
  frame2_->setTitle(" ");
  if (state_.thumbson) clearthumb();
  label2_->setText(text(entry.comment));
  model.actlib = r;
  model.actlibhdr = r;
}

// Clears only the album comment and the picture list; the model, the current album and the strip
// keep their state.
void Main::collapseEntry() {
  label1_->setText("");
  pics_->clear();
}

}  // namespace fotivo
