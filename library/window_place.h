// The main window's size and place, kept for the next start in the user's configuration
// directory: they belong to the user's screen, not to a library, which may be opened from
// other computers or shared by several users.
#pragma once

#include <string>

#include "library/problems.h"

namespace fotivo {

struct WindowPlace {
  int left = 0, top = 0, width = 0, height = 0;  // dots, the window's normal (not maximised) place
  bool maximised = false;
};

struct WindowPlaceFile {
  bool exists = false;
  WindowPlace place;
  Problems problems;
};

// $XDG_CONFIG_HOME/fotivo, else $HOME/.config/fotivo; "" when neither is set.
std::string userconfigdir();
inline constexpr const char* windowplacename = "/WINDOW.INI";

WindowPlaceFile loadwindowplace(const std::string& configdir);
// Creates the directory when it is missing.
Problems savewindowplace(const std::string& configdir, const WindowPlace& place);

}  // namespace fotivo
