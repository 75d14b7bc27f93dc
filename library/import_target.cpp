#include "library/import_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "library/date_text.h"

namespace fotivo {

int importalbum(const Model& model) {
  int found = -1;
  for (int p = 0; p <= model.liblast; ++p)
    if (model.liblist[p].name == "TEMP") found = p;
  return found;
}

std::string stampname(std::string_view t) {
  std::string name;
  for (char c : t.substr(0, 6))
    if (c != '/') name += c;
  // Positions are counted from 1: the date's blank lies at 6 to 9 in the program's forms.
  std::size_t p = 0;
  for (std::size_t at = 6; at <= 9; ++at)
    if (at <= t.size() && t[at - 1] == ' ') p = at;
  if (p == 0) {
    // Another form: the time follows the first blank, if any.
    std::size_t blank = t.find(' ');
    p = blank == std::string_view::npos ? t.size() : blank + 1;
  }
  for (char c : t.substr(std::min(p, t.size()), 6))
    if (c != ':') name += c;
  // The name becomes a file name: keep it to 8 characters that no file system refuses.
  std::string safe;
  for (char c : name)
    if (c != ' ' && c != '\\' && c != '"' && static_cast<unsigned char>(c) >= 0x20) safe += c;
  return safe.substr(0, 8);
}

std::string stampname() { return stampname(nowtext()); }

std::string uniquename(const std::string& dir, const std::string& base,
                       std::initializer_list<std::string_view> exts,
                       const std::function<bool(const std::string& path)>& take) {
  // Any directory entry takes a name, a link leading nowhere too: a file written under that
  // name would be written through it.
  const auto taken = [&](const std::string& name) {
    std::error_code error;
    for (std::string_view ext : exts)
      if (std::filesystem::exists(std::filesystem::symlink_status(dir + "/" + name + "." + std::string(ext), error)))
        return true;
    return false;
  };
  const auto free = [&](const std::string& name) {
    return !taken(name) && take(dir + "/" + name + "." + std::string(*exts.begin()));
  };
  if (free(base)) return base;
  const std::string stem = base.substr(0, base.empty() ? 0 : std::min<std::size_t>(base.size(), 8) - 1);
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (free(stem + letter)) return stem + letter;
  return {};
}

bool reservefile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno != EEXIST;
  ::close(fd);
  return true;
}

}  // namespace fotivo
