// The command line: its options, the answers on the terminal, and the library directory it
// chooses.
#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "entry/command_line.h"
#include "entry/library_folder.h"
#include "tests/support/widget_test.h"

namespace fotivo::test {
namespace {

namespace fs = std::filesystem;
using Action = CommandLine::Action;

// One case: the arguments, and the action, directory, flag and problem text expected from them.
struct Parse {
  const char* name;
  std::vector<std::string> arguments;
  Action action;
  std::string directory;
  bool libraryInPictures;
  std::string problem;
};

class ParseTest : public ::testing::TestWithParam<Parse> {};

// All four fields are checked even for a refusal, so what was parsed before the refusal is pinned
// down too.
TEST_P(ParseTest, ChoosesWhatTheCommandLineAsks) {
  const Parse& p = GetParam();
  const CommandLine line = parseCommandLine(p.arguments);
  EXPECT_EQ(line.action, p.action);
  EXPECT_EQ(line.directory, p.directory);
  EXPECT_EQ(line.libraryInPictures, p.libraryInPictures);
  EXPECT_EQ(line.problem, p.problem);
}

// The empty prefix names each test after its case alone. The rows show that the first of --help
// and --version decides, and that an unknown option refuses even after --help. Qt's own -platform
// is refused, and the word after it is taken as the directory. With two directories the first is
// kept, and a lone "-" is a directory name.
INSTANTIATE_TEST_SUITE_P(
    , ParseTest,
    ::testing::Values(
        Parse{"Nothing", {}, Action::Start, "", false, ""},
        Parse{"Directory", {"/photos"}, Action::Start, "/photos", false, ""},
        Parse{"Pictures", {"--library-in-pictures"}, Action::Start, "", true, ""},
        Parse{"Help", {"--help"}, Action::Help, "", false, ""},
        Parse{"Version", {"--version", "dir"}, Action::Version, "dir", false, ""},
        Parse{"FirstAnswerWins", {"--version", "--help"}, Action::Version, "", false, ""},
        Parse{"Unknown", {"--verbose"}, Action::Refuse, "", false, "unknown option --verbose"},
        Parse{"UnknownBeatsHelp", {"--help", "-x"}, Action::Refuse, "", false, "unknown option -x"},
        Parse{"QtsOwnOptionsAreNotOurs", {"-platform", "offscreen"}, Action::Refuse, "offscreen", false,
              "unknown option -platform"},
        Parse{"TwoDirectories", {"a", "b"}, Action::Refuse, "a", false, "more than one directory: a and b"},
        Parse{"PicturesAndDirectory", {"--library-in-pictures", "a"}, Action::Refuse, "a", true,
              "--library-in-pictures and a directory (a) exclude each other"},
        Parse{"DashAloneIsADirectoryName", {"-"}, Action::Start, "-", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct Answer {
  int status;
  std::string out, err;
};

// answerOnTerminal writes into string streams here. An empty optional, meaning the program should
// go on to start, becomes -1.
Answer answer(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const auto status = answerOnTerminal(parseCommandLine(arguments), out, err);
  return {status.value_or(-1), out.str(), err.str()};
}

TEST(CommandLineAnswer, HelpAndVersionAnswerOnStandardOutputAndARefusalOnStandardError) {
  const Answer help = answer({"--help"});
  EXPECT_EQ(help.status, 0);
  // Each option is checked as a help line starting with two spaces and followed by a space.
  EXPECT_TRUE(help.out.starts_with("Usage: fotivo [OPTION]... [DIRECTORY]\n"));
  for (const char* option : {"--library-in-pictures", "--help", "--version"})
    EXPECT_NE(help.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  EXPECT_EQ(help.err, "");

  const Answer version = answer({"--version"});
  EXPECT_EQ(version.status, 0);
  // FOTIVO_VERSION is a string literal, joined with the others at compile time.
  EXPECT_EQ(version.out, "fotivo " FOTIVO_VERSION "\n");

  const Answer refused = answer({"--bogus"});
  // A refusal exits with 2 and writes only to standard error.
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "fotivo: unknown option --bogus\nUsage: fotivo [OPTION]... [DIRECTORY]\n"
            "Try 'fotivo --help' for more information.\n");

  std::ostringstream out, err;
  // A plain directory gives no answer, so the optional converts to false and nothing is printed.
  EXPECT_FALSE(answerOnTerminal(parseCommandLine({"dir"}), out, err));
  EXPECT_EQ(out.str() + err.str(), "");
}

class LibraryFolderTest : public WidgetTest {
 protected:
  // A pictures directory beside the library directory under a home folder; no test creates it
  // beforehand.
  fs::path pictures() const { return libraryDir().parent_path() / "home" / "Pictures"; }
};

TEST_F(LibraryFolderTest, WithoutArgumentsTheCurrentDirectoryStaysTheLibrary) {
  // An empty string means success.
  EXPECT_EQ(enterLibrary(parseCommandLine({}), pictures()), "");
  EXPECT_EQ(fs::current_path(), libraryDir());
  // Without --library-in-pictures the pictures directory is never touched.
  EXPECT_FALSE(fs::exists(pictures()));
}

TEST_F(LibraryFolderTest, TheDirectoryArgumentBecomesTheCurrentDirectory) {
  fs::create_directory(libraryDir() / "other");
  EXPECT_EQ(enterLibrary(parseCommandLine({"other"}), pictures()), "");
  EXPECT_EQ(fs::current_path(), libraryDir() / "other");
}

TEST_F(LibraryFolderTest, ThePicturesFolderIsCreatedOnFirstStartAndUsedLater) {
  const CommandLine line = parseCommandLine({"--library-in-pictures"});
  EXPECT_EQ(enterLibrary(line, pictures()), "");
  EXPECT_EQ(fs::current_path(), pictures() / "Fotivo");
  writeFile(pictures() / "Fotivo" / "LIBIDX.IDX", "kept");
  // Moving back first makes the second call find the existing folder from the original start.
  fs::current_path(libraryDir());
  EXPECT_EQ(enterLibrary(line, pictures()), "");
  EXPECT_EQ(fs::current_path(), pictures() / "Fotivo");
  // Entering an existing library folder keeps its index as it was.
  EXPECT_EQ(readFile(pictures() / "Fotivo" / "LIBIDX.IDX"), "kept");
  EXPECT_TRUE(fs::is_empty(libraryDir())) << "nothing left in the directory it was started from";
}

TEST_F(LibraryFolderTest, ADirectoryThatCannotBeUsedIsRefusedByNameAndNothingIsCreated) {
  writeFile(libraryDir() / "file", "");
  // With a file named "blocked" in its place, the Fotivo folder cannot be created inside it.
  writeFile(libraryDir() / "blocked", "");  // a file where the pictures directory should be
  const struct {
    std::vector<std::string> arguments;
    fs::path pictures;
    std::string message;
  } cases[] = {
      {{"missing"}, pictures(), "Fotivo cannot start in missing: No such file or directory."},
      {{"file"}, pictures(), "Fotivo cannot start in file: Not a directory."},
      {{"--library-in-pictures"}, libraryDir() / "blocked",
       "Fotivo cannot create its library folder " + (libraryDir() / "blocked" / "Fotivo").string() +
           ": Not a directory."},
      {{"--library-in-pictures"}, "", "Fotivo cannot find your pictures directory for its library."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(enterLibrary(parseCommandLine(c.arguments), c.pictures), c.message) << c.message;
    // Every refusal must leave the current directory where it was.
    EXPECT_EQ(fs::current_path(), libraryDir());
  }
  EXPECT_FALSE(fs::exists(libraryDir() / "missing"));
  EXPECT_FALSE(fs::exists(pictures()));
}

TEST_F(LibraryFolderTest, ADirectoryThatCannotBeWrittenIsRefusedByName) {
  // Root can write to any directory, so no refusal could be produced.
  if (geteuid() == 0) GTEST_SKIP() << "root writes to any directory";
  fs::create_directory(libraryDir() / "readonly");
  fs::permissions(libraryDir() / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(enterLibrary(parseCommandLine({"readonly"}), pictures()),
            "Fotivo cannot start in readonly: Permission denied.");
  EXPECT_EQ(fs::current_path(), libraryDir());
  // The owner's permissions are given back at the end, so nothing unremovable is left behind.
  fs::permissions(libraryDir() / "readonly", fs::perms::owner_all);
}

}  // namespace
}  // namespace fotivo::test
