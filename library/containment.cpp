/*
 * Decides whether paths lie within a directory, first by their text and then on disk. The text
 * checks skip normalising in the common case (alreadynormal), resolve "." and ".." otherwise
 * (normal), and compare part by part (below). The disk checks resolve links with canonical and
 * compare the results the same way. pathinside is the text test that fileinside and linkedoutside
 * pass before they look at the disk.
 */
#include "library/containment.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fotivo {

namespace fs = std::filesystem;

namespace {

// Whether the path is normal already: no empty, "." or ".." part and no trailing "/", as
// nearly every path of an index is. Checking costs far less than normalising.
bool alreadynormal(std::string_view path) {
  // An empty path and the root count as not normal, so they go through lexically_normal; "a//b"
  // fails on its empty part and "a/" on the empty part after its slash.
  if (path.empty() || path == "/") return false;
  std::size_t start = path.front() == '/' ? 1 : 0;
  while (true) {
    // find gives npos after the last part; min turns that into the end of the path.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == path.size()) return true;
    start = end + 1;
  }
}

// The path with "." and ".." resolved as text and without a trailing "/".
fs::path normal(const std::string& path) {
  if (alreadynormal(path)) return path;
  fs::path result = fs::path(path).lexically_normal();
  // lexically_normal keeps a trailing slash as an empty filename ("a/b/" stays "a/b/"); taking the
  // parent makes it equal "a/b", while the root path is kept as it is.
  if (!result.has_filename() && result.has_parent_path() && result != result.root_path())
    result = result.parent_path();
  return result;
}

// Every part of dir must equal the part of path at the same place, and path may go on: "/a/b" is
// below "/a", but "/ab" is not, because parts compare whole.
bool below(const fs::path& path, const fs::path& dir) {
  auto p = path.begin();
  for (auto d = dir.begin(); d != dir.end(); ++d, ++p)
    if (p == path.end() || *p != *d) return false;
  return true;
}

}  // namespace

bool pathinside(const std::string& path, const std::string& dir) {
  if (path.empty() || dir.empty()) return false;
  // Normal paths compare as text, part by part.
  if (alreadynormal(path) && alreadynormal(dir))
    return path.starts_with(dir) && (path.size() == dir.size() || path[dir.size()] == '/');
  return below(normal(path), normal(dir));
}

bool samedirectory(const std::string& a, const std::string& b) {
  // The disk is asked only when the texts differ; an error, such as either path missing, counts as
  // not the same.
  if (a == b || normal(a) == normal(b)) return true;
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

bool fileinside(const std::string& path, const std::string& dir) {
  const fs::path file = normal(path);
  // The file must lie strictly below dir and not end in ".."; only its parent is resolved, so a
  // file not created yet can still be inside.
  if (!pathinside(path, dir) || file == normal(dir) || file.filename() == "..") return false;
  std::error_code error;
  const fs::path realdir = fs::canonical(dir, error);
  if (error) return false;
  const fs::path realparent = fs::canonical(file.parent_path(), error);
  return !error && below(realparent, realdir);
}

bool directoryinside(const std::string& path, const std::string& dir) {
  std::error_code error;
  const fs::path realdir = fs::canonical(dir, error);
  if (error) return false;
  const fs::path realpath = fs::canonical(path, error);
  return !error && below(realpath, realdir);
}

bool linkedoutside(const std::string& path, const std::string& dir) {
  if (!pathinside(path, dir)) return false;
  std::error_code error;
  if (alreadynormal(path) && alreadynormal(dir)) {
    bool link = false;
    // Steps through the parts below dir up to the path itself and stops at the first link; a step
    // that is missing or cannot be examined means the path is not there.
    for (std::size_t end = dir.size(); !link && end < path.size();) {
      end = std::min(path.find('/', end + 1), path.size());
      const fs::file_status step = fs::symlink_status(path.substr(0, end), error);
      if (error || !fs::exists(step)) return false;
      link = fs::is_symlink(step);
    }
    // Without a link below dir, inside by text is inside on disk.
    if (!link) return false;
  }
  return fs::exists(path, error) && !directoryinside(path, dir);
}

std::optional<FileProblem> outsidelink(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return std::nullopt;
  const fs::path dir = fs::path(path).parent_path();
  const fs::path realdir = fs::canonical(dir.empty() ? "." : dir, error);
  const bool dirknown = !error;
  // Followed link by link, so that a link to a file not there yet is judged by where it leads.
  std::error_code ignored;
  fs::path target = path;
  // Forty hops bound a loop; a relative target is taken from the directory of the link that holds
  // it.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, ignored)); ++hops) {
    const fs::path next = fs::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  // Still a link after the hops: an endless chain, which counts as leading outside.
  const bool endless = fs::is_symlink(fs::symlink_status(target, ignored));
  const fs::path resolved = fs::weakly_canonical(target, error);
  if (dirknown && !error && !endless && below(resolved, realdir)) return std::nullopt;
  // The message names the resolved target when it could be resolved, otherwise the last step of
  // the chain reached.
  if (!error) target = resolved;
  return FileProblem{path, "The file " + path + " is a link to " + target.string() + ", outside its directory " +
                               dir.string() + ": it is neither read as an index nor written through. The link and " +
                               target.string() + " were left unchanged."};
}

}  // namespace fotivo
