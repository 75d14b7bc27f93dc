#include "import/album_names.h"

#include <filesystem>
#include <system_error>

#include "library/names.h"
#include "library/paths.h"

namespace fotivo {

namespace {

bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Enough tries for every picture an album can hold under one name.
constexpr int mostnames = 1000;

}  // namespace

std::string importthumbname(const std::string& dir, const std::string& t) {
  const auto dot = t.find('.');
  return dir + "/" + (dot == std::string::npos ? t + "." : t.substr(0, dot + 1)) + "THB";
}

std::string takenby(const std::string& dir, const std::string& t) {
  if (exists(dir + "/" + t)) return t;
  const std::string thumbfile = importthumbname(dir, t);
  return exists(thumbfile) ? filepart(thumbfile) : std::string();
}

std::string freename(const std::string& dir, const std::string& f,
                     const std::function<bool(const std::string& path)>& take) {
  // The thumbnail takes the name up to the first dot: the number goes before it.
  const std::string usable = checkname(f) == NameProblem::none ? f : "PICTURE" + std::string(f.find('.') == std::string::npos ? "" : f.substr(f.rfind('.')));
  const auto dot = usable.find('.');
  const std::string stem = usable.substr(0, dot), rest = dot == std::string::npos ? "" : usable.substr(dot);
  for (int n = 1; n <= mostnames; ++n) {
    const std::string t = n == 1 ? usable : stem + "_" + std::to_string(n) + rest;
    if (checkname(t) == NameProblem::none && takenby(dir, t).empty() && take(dir + "/" + t)) return t;
  }
  return {};
}

}  // namespace fotivo
