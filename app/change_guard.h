// The guard of every command that changes a library, an album or a picture: an entry left
// read-only for the session is never written to.
#pragma once

#include <QString>

namespace fotivo {

class Main;

// Whether the entry at pos (an album or a library header) may be changed; a read-only one is
// refused with a message that names command.
bool changeable(Main& main, int pos, const QString& command);

}  // namespace fotivo
