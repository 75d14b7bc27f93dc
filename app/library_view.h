// The window follows the index files it shows: after a command, and when another program
// changes them, the tree, the frames and the picture list show what the files now hold, and
// the user's place (expanded rows, open album, active library, selection) stays on its entries.
#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "app/index_watcher.h"
#include "library/file_look.h"
#include "library/index_update.h"

namespace fotivo {

class Main;

// How the rebuilt tree shows its rows: each row's expansion, picture and selection kept on its
// entry, or every row folded and closed (after Add Album and Delete Album).
enum class TreeRows { kept, folded };

// The library whose header is at hdr as its index file now holds it (nothing changes when the
// file could not be read). The tree is rebuilt, its rows shown as rows says; an open album that
// is no longer listed is closed.
void showlibrary(Main& main, int hdr, const LibraryUpdate& now, TreeRows rows = TreeRows::kept);
// The pictures of the album in albumdir as its index file now holds them, when it is the open
// album: the list rebuilt with the selection kept on its picture, the strip redrawn.
void showalbum(Main& main, const std::string& albumdir, const AlbumUpdate& now);
// The album frame shows no album and the picture list is empty.
void shownoalbum(Main& main);

// Shows anew an index file the window shows when another program changed it. The files are
// looked at (identity, size and time) by a watcher thread of their own, when their directory
// tells of a change, every few seconds on a network file system, and not while the window is
// minimised: a file system that stops answering holds up the watch, never the window. What the
// looks find waits while a dialog or message is open.
class LibraryWatch : public QObject {
 public:
  explicit LibraryWatch(Main& main);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The index files the window shows: each library's, and the open album's.
  std::vector<std::string> shownfiles() const;
  // The tree or the picture list was redrawn: the window may show other files now.
  void follow();
  // Takes the watcher's looks on the window's thread, and shows what changed once no dialog is
  // open.
  void arrived(std::map<std::string, FileLook> looks);
  void showpending();
  bool changed(const std::string& file, const std::map<std::string, FileLook>& looks);
  void show(const std::map<std::string, FileLook>& looks);

  Main& main_;
  std::map<std::string, FileLook> seen_;
  std::map<std::string, FileLook> pending_;  // looks not shown yet: a dialog was open
  QTimer retry_;                             // runs only while looks wait for a dialog
  bool following_ = false;                   // a follow() is queued
  IndexWatcher watcher_;                     // last: it stops handing looks over first
};

}  // namespace fotivo
