// Whether a path lies inside a directory: the checks that keep the program's writes and
// deletions within a library's own directories.
#pragma once

#include <optional>
#include <string>

#include "library/problems.h"

namespace fotivo {

// Whether path is dir or lies below it, by their text once "." and ".." are resolved.
bool pathinside(const std::string& path, const std::string& dir);
// Whether a and b name the same directory: the same text, or the same directory on disk.
bool samedirectory(const std::string& a, const std::string& b);
// Whether the file path lies inside dir both by its text and on disk, where links in its
// directories are followed. A path whose directory cannot be resolved is not inside.
bool fileinside(const std::string& path, const std::string& dir);
// Whether the directory path lies inside dir on disk, links followed: an album directory that
// is a link to elsewhere is not its library's own.
bool directoryinside(const std::string& path, const std::string& dir);
// Whether a path inside dir by its text is there and leads out of dir on disk: only a link
// among its steps below dir can take it elsewhere, so a path without one costs a look at each
// of those steps and no resolving.
bool linkedoutside(const std::string& path, const std::string& dir);
// When path is a symbolic link that leads outside the directory holding it, the problem of
// using it as an index: it is neither read nor written through.
std::optional<FileProblem> outsidelink(const std::string& path);

}  // namespace fotivo
