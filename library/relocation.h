// Libraries and albums found elsewhere than where their index files say they are, as after a
// copy or a move: finding the paths that are out of place, and making the library or album
// its own by rewriting them to where it now is. The original index is kept beside itself.
#pragma once

#include <string>
#include <vector>

#include "model.h"

namespace fotivo {

// The suffix of the copy an index keeps of itself before it is rewritten to a new place.
inline constexpr const char* backupsuffix = ".bak";

// The directories that liblist first..last, loaded from dir + LIBIDX.IDX, names elsewhere
// than where they belong: the header dir itself, each album the directory of its own name in
// its library's directory, a further library of the same file inside dir. Empty when all are
// in place.
std::vector<std::string> misplaceddirs(const Model& model, int first, int last, const std::string& dir);
// The directories of liblist first..last, loaded from dir + LIBIDX.IDX, that lie in dir by
// their text but lead out of it on disk, through links.
std::vector<std::string> linkedaway(const Model& model, int first, int last, const std::string& dir);
// The picture and thumbnail paths of piclist that lie elsewhere than directly in albumdir.
std::vector<std::string> misplacedpictures(const Model& model);

// Makes the library at liblist first..last (one header and its albums), found in dir, its own:
// keeps dir/LIBIDX.IDX as a backup and rewrites it with the paths in dir; then rewrites each
// album's picture index that names other directories the same way (each kept first). For the
// main library, the known-library entries that lay in its former directory move along in
// REMOTE.IDX. On failure to rewrite LIBIDX.IDX nothing changes; an album index that fails is
// reported and keeps its paths.
Problems makelibraryown(Model& model, int first, int last, const std::string& dir, bool mainlibrary);
// Makes the open album its own: keeps albumdir/PHOTOIDX.IDX as a backup and rewrites its
// records to the files of the same names in albumdir. On failure piclist stays as it was.
Problems makealbumown(Model& model);

}  // namespace fotivo
