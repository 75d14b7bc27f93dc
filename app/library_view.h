// The window follows the index files it shows: after a command, and when another program
// changes them, the tree, the frames and the picture list show what the files now hold, and
// the user's place (expanded rows, open album, active library, selection) stays on its entries.
#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "library/file_look.h"
#include "library/index_update.h"

namespace fotivo {

class Main;

// The library whose header is at hdr as its index file now holds it (nothing changes when the
// file could not be read). The tree is rebuilt
// with each row's expansion, picture and selection kept on its entry; an open album that is
// no longer listed is closed.
void showlibrary(Main& main, int hdr, const LibraryUpdate& now);
// The pictures of the album in albumdir as its index file now holds them, when it is the open
// album: the list rebuilt with the selection kept on its picture, the strip redrawn.
void showalbum(Main& main, const std::string& albumdir, const AlbumUpdate& now);
// The album frame shows no album and the picture list is empty.
void shownoalbum(Main& main);

// Looks at the index files the window shows twice a second (a look at the file's identity,
// size and time, which works on network file systems too) and shows one that another program
// changed anew. Nothing happens while a dialog or message is open.
class LibraryWatch : public QObject {
 public:
  explicit LibraryWatch(Main& main);

  // One look now; the timer calls it.
  void look();

 private:
  bool changed(const std::string& file);

  Main& main_;
  QTimer timer_;
  std::map<std::string, FileLook> seen_;
};

}  // namespace fotivo
