/*
 * Makes the library directory chosen by the command line the current directory, or returns the
 * message that says why it cannot. An empty directory without --library-in-pictures leaves the
 * current directory as it is.
 */
#include "entry/library_folder.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace fotivo {

namespace {

std::string cannotStart(const std::string& directory, const std::error_code& error) {
  return "Fotivo cannot start in " + directory + ": " + error.message() + ".";
}

}  // namespace

std::string enterLibrary(const CommandLine& line, const std::filesystem::path& pictures) {
  std::string directory = line.directory;
  std::error_code error;
  if (line.libraryInPictures) {
    if (pictures.empty()) return "Fotivo cannot find your pictures directory for its library.";
    directory = (pictures / "Fotivo").string();
    std::filesystem::create_directories(directory, error);
    if (error) return "Fotivo cannot create its library folder " + directory + ": " + error.message() + ".";
  }
  if (directory.empty()) return {};
  // The write check comes first, so a directory that cannot be written is refused with the errno
  // from access and never entered.
  if (access(directory.c_str(), W_OK) != 0) return cannotStart(directory, {errno, std::generic_category()});
  std::filesystem::current_path(directory, error);
  if (error) return cannotStart(directory, error);
  return {};
}

}  // namespace fotivo
