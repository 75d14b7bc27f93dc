// The names of an imported picture's files in its album.
#pragma once

#include <string>

namespace fotivo {

// The thumbnail's path for a picture stored as t in dir: t up to and including its first
// "." followed by "THB"; a name without "." gets ".THB" appended.
std::string importthumbname(const std::string& dir, const std::string& t);
// The file of the album that the name t would replace: the picture or its thumbnail; "" when
// neither is there.
std::string takenby(const std::string& dir, const std::string& t);
// A name for the file f in dir that replaces no file there, taken at once (created empty):
// f itself when it is free, else its name with "_2", "_3", ... before the extension. A name
// the album cannot hold (a double quote, a control character, an index's name) gets "PICTURE"
// in its place. "" when no name could be taken.
std::string freename(const std::string& dir, const std::string& f);

}  // namespace fotivo
