// Where the library lives: the directory argument, the Fotivo folder of the pictures
// directory, or the current directory as it is.
#pragma once

#include <filesystem>
#include <string>

#include "entry/command_line.h"

namespace fotivo {

// Makes the chosen library directory the current directory, creating the pictures folder's
// Fotivo folder when it is missing. A directory that does not exist or cannot be written is
// refused, never replaced by another. Returns "" or the message that names the directory.
std::string enterLibrary(const CommandLine& line, const std::filesystem::path& pictures);

}  // namespace fotivo
