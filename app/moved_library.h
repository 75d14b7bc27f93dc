// Libraries and albums whose index names directories elsewhere than where it was found (a
// copy, a move, or someone else's files): the program never writes there unasked. The user
// makes them their own or keeps them read-only for the session (see app/change_guard.h).
#pragma once

#include <string>

namespace fotivo {

class Main;

// After a library index found in dir was loaded into liblist first..liblast: when it names
// other directories, asks whether to make the library its own or to leave it read-only.
void offerownlibrary(Main& main, int first, const std::string& dir);
// After a library index that lies in the former place of a read-only library was loaded into
// liblist first..liblast: it stays read-only too, and the user is told.
void keepreadonly(Main& main, int first, const std::string& index, const std::string& place);
// After the open album's pictures were loaded: the same offer when its picture index names
// files outside the album's directory.
void offerownalbum(Main& main);

}  // namespace fotivo
