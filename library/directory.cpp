/*
 * Puts std::filesystem and dirent calls behind forms that never throw: each status becomes a
 * PathKind, and each failure a FileProblem built by unreadable. examinepath and listdirectory
 * follow links; listnames reads only the raw listing, with no look at any entry.
 */
#include "library/directory.h"

#include <dirent.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fotivo {

namespace fs = std::filesystem;

namespace {

FileProblem unreadable(std::string_view noun, const std::string& path, const std::error_code& error,
                       std::string_view kept) {
  return {path, std::string(noun) + " " + path + " could not be read: " + error.message() + "." +
                    std::string(kept)};
}

PathKind kindof(const fs::file_status& status, const std::error_code& error) {
  // Not found is tested before the error, since status sets an error for a missing path too;
  // missing is thus never reported as a failure.
  if (status.type() == fs::file_type::not_found) return PathKind::missing;
  if (error) return PathKind::unreadable;
  if (status.type() == fs::file_type::directory) return PathKind::directory;
  return status.type() == fs::file_type::regular ? PathKind::file : PathKind::other;
}

}  // namespace

PathCheck examinepath(const std::string& path, std::string_view noun, std::string_view kept) {
  std::error_code error;
  const PathKind kind = kindof(fs::status(path, error), error);
  if (kind == PathKind::unreadable) return {kind, {unreadable(noun, path, error, kept)}};
  return {kind, {}};
}

DirectoryListing listdirectory(const std::string& dir, std::string_view kept) {
  DirectoryListing listing;
  std::error_code error;
  fs::directory_iterator it(dir, error), end;
  // A missing directory leaves exists false and no problems; any other error opening it sets
  // exists and is reported below.
  if (error == std::errc::no_such_file_or_directory) return listing;
  listing.exists = true;
  for (; !error && it != end; it.increment(error)) {
    std::error_code typeerror;
    const fs::file_status status = it->status(typeerror);
    // An entry whose status cannot be had is still listed: unreadable, or missing for a dangling
    // link.
    listing.entries.push_back({it->path().filename().string(), kindof(status, typeerror)});
  }
  if (error) listing.problems.push_back(unreadable("The directory", dir, error, kept));
  return listing;
}

std::optional<std::vector<ListedName>> listnames(const std::string& dir) {
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(dir.c_str()), ::closedir);
  if (stream == nullptr) return std::nullopt;
  std::vector<ListedName> names;
  // readdir gives null both at the end and on an error; resetting errno before each call tells the
  // two apart.
  errno = 0;
  while (const dirent* entry = ::readdir(stream.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..")
      names.push_back({std::string(name), entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN});
    errno = 0;
  }
  if (errno != 0) return std::nullopt;
  return names;
}

}  // namespace fotivo
