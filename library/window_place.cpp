/*
 * Finds the user's configuration directory and reads and writes the window's place there as a
 * single settings record. The record goes through RecordWriter and writefileatomic and is read
 * back in the same field order.
 */
#include "library/window_place.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "library/atomic_file.h"
#include "library/index_file.h"
#include "library/record_writer.h"

namespace fotivo {

std::string userconfigdir() {
  // XDG_CONFIG_HOME counts only when it is an absolute path; HOME counts when it is not empty.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/')
    return std::string(config) + "/fotivo";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return std::string(home) + "/.config/fotivo";
  return {};
}

WindowPlaceFile loadwindowplace(const std::string& configdir) {
  WindowPlaceFile result;
  WindowPlace place;
  RecordLoad load = loadsettings(configdir + windowplacename, [&](RecordReader& in) {
    place.left = int(in.readinteger());
    place.top = int(in.readinteger());
    place.width = int(in.readinteger());
    place.height = int(in.readinteger());
    place.maximised = in.readboolean();
  });
  // A place is used only from a file with exactly one clean record and a positive size; problems
  // are returned even when it is not.
  result.exists = load.exists && load.count == 1 && load.problems.empty() && place.width > 0 && place.height > 0;
  if (result.exists) result.place = place;
  result.problems = std::move(load.problems);
  return result;
}

Problems savewindowplace(const std::string& configdir, const WindowPlace& place) {
  std::error_code error;
  std::filesystem::create_directories(configdir, error);
  if (error)
    return {{configdir, "The directory " + configdir + " could not be made: " + error.message() +
                            ". The window's size and place were not kept."}};
  RecordWriter out;
  out.integer(place.left).integer(place.top).integer(place.width).integer(place.height).boolean(place.maximised).endrecord();
  return writefileatomic(configdir + windowplacename, out.data());
}

}  // namespace fotivo
