// Questions to the file system that never throw: a path that cannot be examined (a link
// loop, a name too long for the system, an input/output error on a failing medium) is told
// to the user in a message naming it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/problems.h"

namespace fotivo {

enum class PathKind { missing, directory, file, other, unreadable };

struct PathCheck {
  PathKind kind = PathKind::missing;
  Problems problems;  // kind is unreadable: why, naming the path
};

// What path is, links followed. noun names the path in the message ("The album directory"),
// kept ends it (" Nothing was changed.").
PathCheck examinepath(const std::string& path, std::string_view noun, std::string_view kept);

struct DirectoryEntry {
  std::string name;
  PathKind kind = PathKind::missing;  // links followed; missing for a dangling link
};

struct DirectoryListing {
  bool exists = false;
  std::vector<DirectoryEntry> entries;  // without "." and ".."
  Problems problems;  // the directory, or part of it, could not be read
};

// The entries of dir; a missing dir is no failure.
DirectoryListing listdirectory(const std::string& dir, std::string_view kept);

struct ListedName {
  std::string name;
  bool maybelink = false;  // a link, or a file system that does not tell the kind in its listing
};

// The names in dir, without "." and "..", from its listing alone: no entry is looked at, so a
// directory of thousands is read in a few system calls. Nothing when dir cannot be read whole.
std::optional<std::vector<ListedName>> listnames(const std::string& dir);

}  // namespace fotivo
