/*
 * Parses the arguments into a CommandLine and writes the answers that end the program on the
 * terminal. An argument longer than one character that starts with '-' is looked up in the options
 * table, and that row's apply sets a field. Any other argument fills the single directory slot. A
 * problem is recorded and parsing goes on, keeping only the first problem, and any problem turns
 * the action into Refuse at the end. answerOnTerminal then acts on that action.
 */
#include "entry/command_line.h"

#include <algorithm>
#include <ostream>
#include <string_view>

namespace fotivo {

namespace {

// The first of --help and --version answers.
void answer(CommandLine& line, CommandLine::Action action) {
  // Only a line still at Start takes the action, so "--version --help" shows the version; a Refuse
  // set at the end of parsing still overrides both.
  if (line.action == CommandLine::Action::Start) line.action = action;
}

struct Option {
  std::string_view name;
  std::string_view help;
  void (*apply)(CommandLine&);
};

// Every option, in the order --help lists them; a new option is one more row.
constexpr Option options[] = {
    {"--library-in-pictures", "use the Fotivo folder of your pictures directory",
     [](CommandLine& line) { line.libraryInPictures = true; }},
    {"--help", "show this help and exit", [](CommandLine& line) { answer(line, CommandLine::Action::Help); }},
    {"--version", "show the version and exit", [](CommandLine& line) { answer(line, CommandLine::Action::Version); }},
};

constexpr std::string_view usage = "Usage: fotivo [OPTION]... [DIRECTORY]\n";

// Keeps the first problem only: for "-x a b" the unknown option -x is reported, not the two
// directories.
void refuse(CommandLine& line, std::string problem) {
  if (line.problem.empty()) line.problem = std::move(problem);
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (const std::string& argument : arguments) {
    // A lone "-" is not an option and is taken as a directory.
    if (argument.size() > 1 && argument[0] == '-') {
      const auto option = std::find_if(std::begin(options), std::end(options),
                                       [&](const Option& o) { return o.name == argument; });
      if (option == std::end(options)) {
        refuse(line, "unknown option " + argument);
        continue;
      }
      option->apply(line);
    } else if (line.directory.empty()) {
      line.directory = argument;
    } else {
      refuse(line, "more than one directory: " + line.directory + " and " + argument);
    }
  }
  // Checked after every argument, so the order of the option and the directory does not matter.
  if (line.libraryInPictures && !line.directory.empty())
    refuse(line, "--library-in-pictures and a directory (" + line.directory + ") exclude each other");
  if (!line.problem.empty()) line.action = CommandLine::Action::Refuse;
  return line;
}

std::optional<int> answerOnTerminal(const CommandLine& line, std::ostream& out, std::ostream& err) {
  switch (line.action) {
    case CommandLine::Action::Start:
      return std::nullopt;
    case CommandLine::Action::Version:
      out << "fotivo " FOTIVO_VERSION "\n";
      return 0;
    case CommandLine::Action::Refuse:
      err << "fotivo: " << line.problem << "\n" << usage << "Try 'fotivo --help' for more information.\n";
      return 2;
    case CommandLine::Action::Help:
      // Help leaves the switch and is written below.
      break;
  }
  out << usage
      << "Fotivo Folio, a photo library manager. Its library is DIRECTORY, or else the\n"
         "current directory, and is created there on first start.\n\n";
  // Names are padded to the longest name plus two spaces: "--library-in-pictures" (21 characters)
  // gets 2 spaces and "--help" gets 21 + 2 - 6 = 17.
  std::size_t width = 0;
  for (const Option& option : options) width = std::max(width, option.name.size());
  for (const Option& option : options)
    out << "  " << option.name << std::string(width + 2 - option.name.size(), ' ') << option.help << "\n";
  return 0;
}

}  // namespace fotivo
