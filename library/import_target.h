// Where imports go and how imported pictures are named.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model.h"

namespace fotivo {

// The last position of liblist (0..liblast) whose name is exactly "TEMP", or -1 when none is.
int importalbum(const Model& model);

// Creates path empty, only when no file of that name exists: false when one does, so that the
// caller chooses another name. A file that cannot be created for another reason is left to
// the write that follows, which reports it.
bool reservefile(const std::string& path);

// The picture base name from a date-time text "MM/DD/YY hh:mm:ss AM": the first six
// characters without "/", then the six after the date's blank without ":".
// 12/09/97 10:23:45 AM gives 12091023.
std::string stampname(std::string_view datetime);
// The same from the current local date and time.
std::string stampname();
// The name for a new picture in dir, whatever brings it in: base when no file base + "." +
// ext (for each ext) exists there; otherwise base with its last character replaced by "A",
// "B", ... "Z", whichever is free, so that a second import within the same minute replaces
// nothing and the name keeps its 8 characters (12120331, 1212033A, 1212033B, ...). "" when
// all 27 names are taken.
// A name is given out only once take has claimed the file of the first ext (its path; false
// when another program has it, and the next name is tried): by default it is created empty,
// exclusively, so that a name that another program takes at the same moment is not given
// out twice.
std::string uniquename(const std::string& dir, const std::string& base,
                       std::initializer_list<std::string_view> exts,
                       const std::function<bool(const std::string& path)>& take = reservefile);

}  // namespace fotivo
