// The program's command line: its options, kept in one table in command_line.cpp that further
// options join, and the answers that end the program on the terminal.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace fotivo {

struct CommandLine {
  enum class Action { Start, Help, Version, Refuse };
  Action action = Action::Start;
  std::string directory;           // the library directory argument; "" means the current directory
  bool libraryInPictures = false;  // the library is the Fotivo folder of the pictures directory
  std::string problem;             // for Refuse: what is wrong with the command line
};

// arguments: the command line without the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// For --help, --version and a refused command line: writes the answer and gives the exit
// status (0, or 2 for a refusal). Nothing for a command line that starts the program.
std::optional<int> answerOnTerminal(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace fotivo
