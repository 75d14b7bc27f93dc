/*
 * Turns index file contents into what the main window shows and keeps them in step. showlibrary
 * and showalbum compare a file's entries with the model, replace them and redraw, saving tree rows
 * and the selection by entry key beforehand and putting them back afterwards. LibraryWatch gives
 * its IndexWatcher the files shownfiles lists, again after each list reset or insertion. Looks
 * return through a queued call to the window's thread, wait in pending_ while a modal or popup is
 * open, and reach show, which rereads only files whose look differs from seen_.
 */
#include "app/library_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <utility>

#include "app/main_window.h"
#include "app/outline.h"
#include "library/index_update.h"

namespace fotivo {

namespace {

// What a tree row shows, by the entry it names: its kind and directory.
using Key = std::pair<bool, std::string>;
// Saved before the tree is rebuilt and matched back by Key, because row numbers shift when entries
// are added or removed.
struct RowPlace {
  bool expanded;
  int picture;
};

Key keyof(const libentry& entry) { return {entry.islib, entry.dir}; }

// The rows take their places back without the notifications that would open them anew.
void keepplaces(Outline& tree, const Model& model, const std::map<Key, RowPlace>& places, const Key& selectedkey) {
  // With the handlers cleared, setExpanded opens no album or library; they are put back
  // afterwards.
  const auto onexpand = std::exchange(tree.onExpand, nullptr);
  const auto oncollapse = std::exchange(tree.onCollapse, nullptr);
  for (int row = 0; row <= model.liblast; ++row) {
    const auto place = places.find(keyof(model.liblist[row]));
    if (place == places.end()) continue;
    tree.setExpanded(row, place->second.expanded);
    tree.setPictureType(row, place->second.picture);
    if (place->first == selectedkey) tree.setListIndex(row);
  }
  tree.onExpand = onexpand;
  tree.onCollapse = oncollapse;
}

}  // namespace

void shownoalbum(Main& main) {
  main.Label1()->setText(" ");
  main.Frame2()->setTitle("");
  main.pics()->clear();
  if (main.state().thumbson) main.clearthumb();
}

void showlibrary(Main& main, int hdr, const LibraryUpdate& now, TreeRows rows) {
  Model& model = main.state().model;
  const std::vector<libentry>& entries = now.entries;
  // Nothing is redrawn when the read failed, gave no entries, or equals what the model already
  // holds under hdr.
  if (!now.current || entries.empty() || libraryentries(model, hdr) == entries) return;
  Outline& tree = *main.catagory();
  std::map<Key, RowPlace> places;
  for (int row = 0; row < tree.listCount() && row <= model.liblast; ++row)
    places[keyof(model.liblist[row])] = {tree.expanded(row), tree.pictureType(row)};
  const int selected = tree.listIndex();
  const Key selectedkey = selected >= 0 && selected <= model.liblast ? keyof(model.liblist[selected]) : Key{};
  const std::string openalbum = model.albumdir;

  // When replacelibrary refuses, the tree stays as it was.
  if (!replacelibrary(model, hdr, entries)) return;
  main.catrefresh();
  if (rows == TreeRows::kept) keepplaces(tree, model, places, selectedkey);

  const libentry& open = model.liblist[model.curalbum];
  // The open album closes when curalbum now names a library header or another directory; otherwise
  // its label takes the comment again.
  if (!openalbum.empty() && (open.islib || open.dir != openalbum)) {
    model.albumdir.clear();
    model.piccount = 0;
    shownoalbum(main);
  } else if (!open.islib && !openalbum.empty()) {
    main.Label1()->setText(QString::fromStdString(open.comment));
  }
}

void showalbum(Main& main, const std::string& albumdir, const AlbumUpdate& now) {
  Model& model = main.state().model;
  const std::vector<picentry>& pictures = now.entries;
  if (!now.current || albumdir.empty() || albumdir != model.albumdir) return;
  // piclist is 1-based: entries 1..piccount are compared, and list row r shows piclist[r + 1].
  if (std::vector<picentry>(model.piclist.begin() + 1, model.piclist.begin() + model.piccount + 1) == pictures) return;
  const int row = main.pics()->currentRow();
  // The selection is kept by file name and looked up again in the new list.
  const std::string selected = row >= 0 && row < model.piccount ? model.piclist[row + 1].imagefile : "";
  setpictures(model, pictures);
  main.picrefresh();
  const int found = pictureposition(pictures, selected);
  if (found >= 0) main.pics()->setCurrentRow(found);
  if (main.state().thumbson) {
    ProgramState& state = main.state();
    // Clamped so the strip never starts past a shortened album; with no pictures, min gives 0 and
    // max makes it 1.
    state.thumbfirst = std::max(1, std::min(state.thumbfirst, model.piccount));
    main.clearthumb();
    main.showthumb();
  }
}

LibraryWatch::LibraryWatch(Main& main)
    : QObject(&main), main_(main), watcher_([this](std::map<std::string, FileLook> looks) {
        // The watcher calls from its own thread, so the looks move into a queued call that runs
        // arrived on this object's thread.
        QMetaObject::invokeMethod(
            this, [this, looks = std::move(looks)]() mutable { arrived(std::move(looks)); }, Qt::QueuedConnection);
      }) {
  // What the files are as the window has just read them, for the looks to compare with.
  for (const std::string& file : shownfiles()) seen_.emplace(file, lookat(file));
  retry_.setSingleShot(true);
  retry_.setInterval(250);
  connect(&retry_, &QTimer::timeout, this, &LibraryWatch::showpending);
  // The files shown change only when the tree or the picture list is redrawn.
  for (QAbstractItemModel* rows : {main.catagory()->view()->model(), main.pics()->model()}) {
    connect(rows, &QAbstractItemModel::modelReset, this, &LibraryWatch::follow);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &LibraryWatch::follow);
  }
  main.installEventFilter(this);
  watcher_.watch(shownfiles());
}

bool LibraryWatch::eventFilter(QObject* watched, QEvent* event) {
  // Minimising pauses the watcher and restoring resumes it, which looks at every file once;
  // returning false lets the event go on.
  if (watched == &main_ && event->type() == QEvent::WindowStateChange) watcher_.pause(main_.isMinimized());
  return false;
}

void LibraryWatch::follow() {
  // Several resets and insertions in one pass of the event loop become one watch call, made after
  // they finish.
  if (std::exchange(following_, true)) return;
  QTimer::singleShot(0, this, [this] {
    following_ = false;
    watcher_.watch(shownfiles());
  });
}

std::vector<std::string> LibraryWatch::shownfiles() const {
  const Model& model = main_.state().model;
  std::vector<std::string> files;
  // libraryend gives the last row of the library at hdr, so the loop visits each header once and
  // adds one index file per library.
  for (int hdr = 0; hdr <= model.liblast; hdr = libraryend(model, hdr) + 1)
    files.push_back(model.liblist[hdr].dir + libidxname);
  if (!model.albumdir.empty()) files.push_back(model.albumdir + photoidxname);
  return files;
}

bool LibraryWatch::changed(const std::string& file, const std::map<std::string, FileLook>& looks) {
  const auto now = looks.find(file);
  if (now == looks.end()) return false;  // not looked at this time
  // A file met for the first time only records its look and is not shown anew.
  const auto [at, added] = seen_.try_emplace(file, now->second);
  if (added || at->second == now->second) return false;
  at->second = now->second;
  return true;
}

void LibraryWatch::show(const std::map<std::string, FileLook>& looks) {
  const Model& model = main_.state().model;
  for (int hdr = 0; hdr <= model.liblast; hdr = libraryend(model, hdr) + 1) {
    const std::string file = model.liblist[hdr].dir + libidxname;
    if (changed(file, looks)) showlibrary(main_, hdr, readlibrary(file));
  }
  if (!model.albumdir.empty()) {
    const std::string file = model.albumdir + photoidxname;
    if (changed(file, looks)) showalbum(main_, model.albumdir, readalbum(model.albumdir));
  }
}

void LibraryWatch::arrived(std::map<std::string, FileLook> looks) {
  // A newer look replaces an older one for the same file, so only the newest is compared.
  for (auto& [file, look] : looks) pending_[file] = look;
  showpending();
}

void LibraryWatch::showpending() {
  // While a dialog or popup is open, showing is retried after 250 ms and the pending looks are
  // kept.
  if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
    retry_.start();
    return;
  }
  show(std::exchange(pending_, {}));
}

}  // namespace fotivo
