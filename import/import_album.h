// The album that camera and scanner imports go into: the last "TEMP" of the list.
#pragma once

#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fotivo {

class Main;
class ModalSeam;

// Makes the import album the open album, as expanding its row does, and the active
// position. Returns its position, or -1 (after telling the user) when the list has none.
int openImportAlbum(Main& main);

// Refuses with a message, before anything is transferred, when the open album already holds
// as many pictures as an album can keep.
bool roomForPicture(Main& main, const QString& title);

// The name of a new picture in dir, from its stampname stamp, that replaces no file with one
// of the extensions exts (the naming rule of every import). "", after telling the user, when
// all the names of this minute are taken.
std::string nameImport(ModalSeam& seam, const std::string& dir, const std::string& stamp,
                       std::initializer_list<std::string_view> exts, const QString& title);

}  // namespace fotivo
