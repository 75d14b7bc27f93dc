// The names of an imported picture's files in its album.
#pragma once

#include <functional>
#include <string>

#include "library/import_target.h"

namespace fotivo {

// Takes the names of a picture's file and of its thumbnail, given as paths in the album:
// false when either is taken, so that another name is tried.
using NameClaim = std::function<bool(const std::string& file, const std::string& thumbnail)>;

// The thumbnail's path for a picture stored as t in dir: t up to and including its first
// "." followed by "THB"; a name without "." gets ".THB" appended.
std::string importthumbname(const std::string& dir, const std::string& t);
// The file of the album that the name t would replace: the picture or its thumbnail; "" when
// neither is there.
std::string takenby(const std::string& dir, const std::string& t);
// A name for the file f in dir that replaces no file there, taken at once by take (its path;
// false when another program has it, and the next name is tried), which by default creates it
// empty: f itself when it is free, else its name with "_2", "_3", ... before the extension. A
// name the album cannot hold (a double quote, a control character, an index's name) gets
// "PICTURE" in its place. "" when no name could be taken.
std::string freename(const std::string& dir, const std::string& f,
                     const std::function<bool(const std::string& path)>& take = reservefile);

}  // namespace fotivo
