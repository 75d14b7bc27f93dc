// The "Remote Libraries" menu: create a library on a drive, and attach a known library or
// one found on disk.
#pragma once

#include <string>

namespace fotivo {

class Main;

void createrlib(Main& main);
void attachlib(Main& main);
// Appends the library whose index is file to the tree; the open album stays open. A library
// that names other directories is offered to be made its own; one in the former place of a
// read-only library (readonlyplace) is attached read-only.
void attachlibrary(Main& main, const std::string& file, bool readonlyplace = false);

void installRemoteLibraries(Main& main);

}  // namespace fotivo
