#include "import/album_names.h"

#include <filesystem>
#include <system_error>

#include "library/paths.h"

namespace fotivo {

namespace {

bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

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

}  // namespace fotivo
