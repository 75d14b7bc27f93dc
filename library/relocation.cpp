#include "library/relocation.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "library/atomic_file.h"
#include "library/containment.h"
#include "library/directory.h"
#include "library/index_file.h"
#include "library/paths.h"
#include "library/remote_entry.h"

namespace fotivo {

namespace {

void append(Problems& problems, Problems more) {
  for (FileProblem& problem : more) problems.push_back(std::move(problem));
}

// Whether each name directly in a directory may be a link, from one reading of it. Nothing
// when the directory cannot be read whole.
std::optional<std::unordered_map<std::string, bool>> linksin(const std::string& dir) {
  const auto names = listnames(dir);
  if (!names) return std::nullopt;
  std::unordered_map<std::string, bool> links;
  for (const ListedName& listed : *names) links.emplace(listed.name, listed.maybelink);
  return links;
}

// The name of a path that lies directly in dir by its text ("dir/NAME"); empty otherwise.
std::string_view directname(std::string_view path, std::string_view dir) {
  if (path.size() <= dir.size() + 1 || !path.starts_with(dir) || path[dir.size()] != '/') return {};
  const std::string_view name = path.substr(dir.size() + 1);
  return name.find('/') == std::string_view::npos && name != "." && name != ".." ? name : std::string_view();
}

// The library's directory as its index spells it when that is the directory it was found in.
std::string homeof(const Model& model, int first, const std::string& dir) {
  const std::string& named = model.liblist[first].dir;
  return samedirectory(named, dir) ? named : dir;
}

std::string albumplace(const std::string& home, const std::string& albumdir) {
  return home + "/" + filepart(albumdir);
}

bool pictureinplace(const std::string& path, const std::string& albumdir) {
  return path.empty() || samedirectory(std::filesystem::path(path).parent_path().string(), albumdir);
}

// A copy of file beside it, before it is rewritten; a file that is not there needs none.
Problems keepbackup(const std::string& file) {
  FileData original = readwholefile(file, maxindexbytes);
  if (!original.exists || !original.problems.empty()) return original.problems;
  return keepcopy(file, backupsuffix, original.data).problems;
}

// The known-library entries that lay in the directory from now lie in to.
Problems moveremoteentries(Model& model, const std::string& from, const std::string& to) {
  Problems problems = remoteload(model);
  if (!problems.empty()) return problems;
  bool moved = false;
  for (int i = 0; i <= model.rmtlast; ++i) {
    std::string& entry = model.rmtlist[i];
    if (!pathinside(remotedir(entry), from) || entry.compare(0, from.size(), from) != 0) continue;
    entry = to + entry.substr(from.size());
    moved = true;
  }
  if (!moved) return {};
  problems = keepbackup(model.homedir + remoteidxname);
  if (problems.empty()) problems = saveremote(model);
  return problems;
}

}  // namespace

std::vector<std::string> misplaceddirs(const Model& model, int first, int last, const std::string& dir) {
  std::vector<std::string> misplaced;
  if (first < 0 || first > last) return misplaced;
  // A further library in the same file belongs inside the first one's directory.
  const std::string home = homeof(model, first, dir);
  std::string libraryhome = home;
  for (int p = first; p <= last; ++p) {
    const libentry& entry = model.liblist[p];
    bool inplace = false;
    if (p == first) {
      inplace = samedirectory(entry.dir, home);
    } else if (entry.islib) {
      inplace = pathinside(entry.dir, home);
      libraryhome = entry.dir;
    } else {
      inplace = samedirectory(entry.dir, albumplace(libraryhome, entry.dir));
    }
    if (!inplace) misplaced.push_back(entry.dir);
  }
  return misplaced;
}

std::vector<std::string> linkedaway(const Model& model, int first, int last, const std::string& dir) {
  std::vector<std::string> away;
  if (first < 0 || first > last) return away;
  const std::string home = homeof(model, first, dir);
  // Albums lie directly in the library's directory: one reading of it tells which are links.
  const auto links = linksin(home);
  for (int p = first + 1; p <= last; ++p) {
    const std::string& album = model.liblist[p].dir;
    if (const std::string_view name = directname(album, home); links && !name.empty()) {
      const auto found = links->find(std::string(name));
      if (found == links->end() || !found->second) continue;  // not there, or no link
    }
    if (linkedoutside(album, home)) away.push_back(album);
  }
  return away;
}

std::vector<std::string> misplacedpictures(const Model& model) {
  std::vector<std::string> misplaced;
  for (int i = 1; i <= model.piccount; ++i)
    for (const std::string* path : {&model.piclist[i].imagefile, &model.piclist[i].thumbfile})
      if (!pictureinplace(*path, model.albumdir)) misplaced.push_back(*path);
  return misplaced;
}

Problems makelibraryown(Model& model, int first, int last, const std::string& dir, bool mainlibrary) {
  const std::string from = model.liblist[first].dir;
  const std::string index = dir + libidxname;
  Problems problems = keepbackup(index);
  if (!problems.empty()) return problems;
  const std::vector<libentry> before(model.liblist.begin() + first, model.liblist.begin() + last + 1);
  model.liblist[first].dir = dir;
  for (int p = first + 1; p <= last; ++p) model.liblist[p].dir = albumplace(dir, model.liblist[p].dir);
  problems = savelib(model, index, first);
  if (!problems.empty()) {
    std::copy(before.begin(), before.end(), model.liblist.begin() + first);
    return problems;
  }
  for (int p = first + 1; p <= last; ++p) {
    auto album = std::make_unique<Model>();
    album->albumdir = model.liblist[p].dir;
    Problems loaded = picload(*album);
    if (loaded.empty() && !misplacedpictures(*album).empty()) loaded = makealbumown(*album);
    append(problems, std::move(loaded));
  }
  if (mainlibrary) append(problems, moveremoteentries(model, from, dir));
  return problems;
}

Problems makealbumown(Model& model) {
  Problems problems = keepbackup(model.albumdir + photoidxname);
  if (!problems.empty()) return problems;
  const std::vector<picentry> before(model.piclist.begin() + 1, model.piclist.begin() + model.piccount + 1);
  for (int i = 1; i <= model.piccount; ++i)
    for (std::string* path : {&model.piclist[i].imagefile, &model.piclist[i].thumbfile})
      if (!pictureinplace(*path, model.albumdir)) *path = model.albumdir + "/" + filepart(*path);
  problems = savepic(model);
  if (!problems.empty()) std::copy(before.begin(), before.end(), model.piclist.begin() + 1);
  return problems;
}

}  // namespace fotivo
