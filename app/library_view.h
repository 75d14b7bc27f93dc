// The window follows the index files it shows: after a command, and when another program
// changes them, the tree, the frames and the picture list show what the files now hold, and
// the user's place (expanded rows, open album, active library, selection) stays on its entries.
#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

// Looks at the index files the window shows four times a second (a look at the file's
// identity, size and time, which works on network file systems too) and shows one that another
// program changed anew. The looks are taken on a thread of their own, so that a file system
// that stops answering holds up the watch, never the window. Nothing happens while a dialog or
// message is open.
class LibraryWatch : public QObject {
 public:
  explicit LibraryWatch(Main& main);

  // Shows what the last round of looks found changed, and starts the next round; the timer
  // calls it. A round that has not ended yet is waited for at the next call.
  void look();

 private:
  struct Round {
    std::mutex mutex;
    bool done = false;
    std::map<std::string, FileLook> looks;
  };
  // The index files the window shows: each library's, and the open album's.
  std::vector<std::string> shownfiles() const;
  bool changed(const std::string& file, const std::map<std::string, FileLook>& looks);
  void show(const std::map<std::string, FileLook>& looks);

  Main& main_;
  QTimer timer_;
  std::map<std::string, FileLook> seen_;
  std::shared_ptr<Round> round_;  // the round of looks under way
};

}  // namespace fotivo
