// The file work of one import from disk, as the running program does it: the file is looked
// at, the copy into the album starts, the dialog's preview of the picture is decoded meanwhile
// (a working image box of 1500 x 1500 twips), then the thumbnail bitmap is written and the
// copy stored beside it.
#pragma once

#include <string>

namespace fotivo::bench {

// Imports source into the album directory dir under its own name; false, with the problems
// printed, when a file could not be written.
bool importFileWork(const std::string& source, const std::string& dir);

}  // namespace fotivo::bench
