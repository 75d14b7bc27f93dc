/*
 * Tests the library's naming helpers by calling them directly with fixed inputs and comparing the
 * results. The helpers covered are the eight-character stamp names made from date text or from the
 * clock, the choice of a free name in an album directory, the date text format, the choice of the
 * import album, remote entries and the parsing of them back, path helpers, and checks on names and
 * comments that count UTF-8 characters. Only the UniqueName tests touch the disk, in the temporary
 * directory of test::TempDirTest. The localtime helper builds clock values from local wall-clock
 * fields, so the date text expectations hold in any time zone.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "library/date_text.h"
#include "library/import_target.h"
#include "library/names.h"
#include "library/paths.h"
#include "library/remote_entry.h"
#include "temp_dir.h"

namespace fotivo {
namespace {

// Each pair is an input text and the stamp name expected from it, so the cases fix the rule by
// example. The month, day, hour and minute in "12/09/97 10:23:45 AM" give "12091023". A text with
// no blank gives only its first six characters, so "2026-1" keeps the dash. An empty text gives an
// empty name.
TEST(Stampname, FollowsTheCharacterRule) {
  const std::pair<const char*, const char*> cases[] = {
      {"12/09/97 10:23:45 AM", "12091023"},
      {"1/5/98 9:05:03 AM", "15989050"},
      {"01/05/98 09:05:03 PM", "01050905"},
      {"12/9/97 10:23:45 AM", "12991023"},      // blank at position 8
      {"12/09/1997 10:23:45 AM", "12091023"},   // blank outside 6 to 9: the time after it
      {"2026-12-10T22:00:00", "2026-1"},        // no blank: the date part alone
      {"", ""},
  };
  // The structured binding copies each pair of pointers, and streaming the input text names the
  // case that failed.
  for (auto [text, expected] : cases) EXPECT_EQ(stampname(text), expected) << text;
}

// Called without text, the name comes from the current time, so only its shape is checked: eight
// characters, all of them digits.
TEST(Stampname, FromTheClockIsEightDigits) {
  const std::string name = stampname();
  ASSERT_EQ(name.size(), 8u);
  EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
}

// The fixture gives each test a fresh directory in dir and builds file names in it with path().
class UniqueName : public test::TempDirTest {};

// Traced: with no file present the stem comes back unchanged. Once 12120331.BMP exists, the last
// character becomes 'A'. Once 1212033A.JPG also exists, it becomes 'B'. Only files with the listed
// extensions block a name, which is why the TQN list still gets 12120331.
TEST_F(UniqueName, TheLastCharacterBecomesALetterAndTheNameKeepsEightCharacters) {
  EXPECT_EQ(uniquename(dir, "12120331", {"JPG", "BMP"}), "12120331");
  test::writefile(path("12120331.BMP"), "x");
  EXPECT_EQ(uniquename(dir, "12120331", {"JPG", "BMP"}), "1212033A");
  EXPECT_EQ(uniquename(dir, "12120331", {"TQN"}), "12120331") << "only the given extensions count";
  test::writefile(path("1212033A.JPG"), "x");
  EXPECT_EQ(uniquename(dir, "12120331", {"JPG", "BMP"}), "1212033B");
  // This writes the B through Z variants. Together with 12120331.BMP and 1212033A.JPG, all 27
  // candidates are now taken, so the empty string signals that no name is left.
  for (char letter = 'B'; letter <= 'Z'; ++letter) test::writefile(path(std::string("1212033") + letter + ".JPG"), "x");
  EXPECT_EQ(uniquename(dir, "12120331", {"JPG", "BMP"}), "") << "every name of the minute is taken";
}

// The link's target elsewhere.doc does not exist, yet the link's own name still counts as taken.
TEST_F(UniqueName, ALinkLeadingNowhereTakesItsNameAndIsNotWrittenThrough) {
  std::filesystem::create_symlink(path("elsewhere.doc"), path("12120331.BMP"));
  EXPECT_EQ(uniquename(dir, "12120331", {"JPG", "BMP"}), "1212033A");
  // Had the name check or any write followed the link, elsewhere.doc would have been created.
  EXPECT_FALSE(std::filesystem::exists(path("elsewhere.doc")));
}

// Builds a time point from local calendar fields, with years and months given the human way, so
// 1997 and 12 become 97 and 11 for std::tm.
std::chrono::system_clock::time_point localtime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // The value -1 lets mktime decide whether daylight saving applies, so the given wall-clock time
  // is kept in summer as well as in winter.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// These pin the twelve-hour rules: hour 0 shows as 12 AM, 12:30 as 12:30 PM, and 21 as 09 PM.
// Years show with two digits, and each field has a leading zero.
TEST(DateText, TwoDigitFieldsAndTwelveHourClock) {
  EXPECT_EQ(datetext(localtime(1997, 12, 9, 10, 23, 45)), "12/09/97 10:23:45 AM");
  EXPECT_EQ(datetext(localtime(1998, 1, 5, 21, 5, 3)), "01/05/98 09:05:03 PM");
  EXPECT_EQ(datetext(localtime(2026, 3, 1, 0, 0, 0)), "03/01/26 12:00:00 AM");
  EXPECT_EQ(datetext(localtime(2026, 3, 1, 12, 30, 0)), "03/01/26 12:30:00 PM");
  // The file-clock variant must give the same text as the system-clock one for the same moment.
  EXPECT_EQ(filetimetext(std::chrono::file_clock::from_sys(localtime(1997, 12, 9, 10, 23, 45))),
            "12/09/97 10:23:45 AM");
}

// An empty model gives -1. The entries marked true are libraries and the ones marked false are
// their albums. The answer is the index of the later of the two albums named exactly "TEMP". The
// lowercase "temp" after it is passed over.
TEST(ImportAlbum, IsTheLastTempAlbum) {
  auto model = std::make_unique<Model>();
  EXPECT_EQ(importalbum(*model), -1);
  const libentry entries[] = {{true, "Main", "", "/h"},          {false, "TEMP", "", "/h/TEMP"},
                              {true, "ARCHIVE", "", "/m/ARCHIVE"}, {false, "TEMP", "", "/m/ARCHIVE/TEMP"},
                              {true, "LOWER", "", "/m/LOWER"},     {false, "temp", "", "/m/LOWER/temp"}};
  // Incrementing liblast before storing leaves it on the index of the last entry filled.
  for (const libentry& e : entries) model->liblist[++model->liblast] = e;
  EXPECT_EQ(importalbum(*model), 3);
}

// The entries show that the name plus its padding takes 13 characters before "- ", counted in
// characters, so "FOTOß" gets eight blanks. remotedir must find the directory even when the drive,
// the name or the comment holds " - " or blanks.
TEST(RemoteEntry, TextAndDirectory) {
  struct Case {
    const char *drive, *name, *comment, *entry, *dir;
  };
  const Case cases[] = {
      {"/media/usb", "ARCHIVE", "Old scans", "/media/usb/ARCHIVE      - Old scans", "/media/usb/ARCHIVE"},
      {"/media/usb", "ABCDEFGH", "", "/media/usb/ABCDEFGH     - ", "/media/usb/ABCDEFGH"},
      {"/mnt/a - b", "X", "one - two", "/mnt/a - b/X            - one - two", "/mnt/a - b/X"},
      {"/media/usb", "FOTOß", "ü", "/media/usb/FOTOß        - ü", "/media/usb/FOTOß"},
      {"/home/me", "MY PICS", "", "/home/me/MY PICS      - ", "/home/me/MY PICS"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(remoteentry(c.drive, c.name, c.comment), c.entry);
    EXPECT_EQ(remotedir(c.entry), c.dir) << c.entry;
  }
  // An empty entry gives an empty directory.
  EXPECT_EQ(remotedir(""), "");
  // A hand-edited entry with no separator gives its text with the trailing blanks cut.
  EXPECT_EQ(remotedir("/m/HAND EDITED  "), "/m/HAND EDITED");
}

// Only an uppercase .TQN turns into its .JPG companion. A lowercase .tqn, other extensions and a
// text too short to hold an extension come back unchanged.
TEST(Paths, CompanionFilePartAndExtension) {
  EXPECT_EQ(companionpath("/lib/ALBUM/100_0001.TQN"), "/lib/ALBUM/100_0001.JPG");
  EXPECT_EQ(companionpath("/lib/ALBUM/PHOTO.JPG"), "/lib/ALBUM/PHOTO.JPG");
  EXPECT_EQ(companionpath("/lib/ALBUM/photo.tqn"), "/lib/ALBUM/photo.tqn");
  EXPECT_EQ(companionpath("TQ"), "TQ");
  EXPECT_EQ(filepart("/lib/ALBUM/PHOTO.JPG"), "PHOTO.JPG");
  EXPECT_EQ(filepart("PHOTO.JPG"), "PHOTO.JPG");
  EXPECT_EQ(withextension("/lib/ALBUM/SUNSET.JPG", "THB"), "/lib/ALBUM/SUNSET.THB");
  // The dot in the directory A.B is not taken for an extension, so .THB is appended to the file
  // name.
  EXPECT_EQ(withextension("/lib/A.B/SUNSET", "THB"), "/lib/A.B/SUNSET.THB");
}

// Surrounding blanks and non-ASCII letters are allowed. A name made only of blanks counts as
// empty. Reserved names match the program's files without regard to case and after the trailing
// blank is cut, and they also match their .damaged copies and dot-prefixed .tmp files. Near misses
// such as CAMERA.INIT or XCAMERA.INI pass.
TEST(Names, RefusesWhatCannotBeADirectoryOrAField) {
  const std::pair<const char*, NameProblem> cases[] = {
      {"HOLIDAY", NameProblem::none}, {" MY PICS ", NameProblem::none}, {"ÉTÉ.2024", NameProblem::none},
      {"", NameProblem::empty},       {" \t ", NameProblem::empty},     {".", NameProblem::onlydots},
      {"..", NameProblem::onlydots},  {"A/B", NameProblem::slash},      {"SAY \"HI\"", NameProblem::quote},
      {"TAB\tIN", NameProblem::control}, {"LINE\nBREAK", NameProblem::control},
      // The program's own files, in any case, their kept copies and temporary files.
      {"PHOTOIDX.IDX", NameProblem::reserved}, {"photoidx.idx", NameProblem::reserved},
      {"LibIdx.Idx", NameProblem::reserved}, {"CAMERA.INI", NameProblem::reserved},
      {"PICEDIT.INI ", NameProblem::reserved}, {"REMOTE.IDX", NameProblem::reserved},
      {"PHOTOIDX.IDX.damaged", NameProblem::reserved}, {".LIBIDX.IDX.tmp12-0", NameProblem::reserved},
      {"PHOTOIDX.JPG", NameProblem::none}, {"CAMERA.INIT", NameProblem::none}, {"XCAMERA.INI", NameProblem::none},
  };
  for (auto [name, expected] : cases) EXPECT_EQ(checkname(name), expected) << name;
  // Comments allow the slash that names refuse, but both refuse the double quote.
  EXPECT_EQ(checkcomment("a/b, c."), NameProblem::none);
  EXPECT_EQ(checkcomment("a \"b\""), NameProblem::quote);
  EXPECT_FALSE(allowedinname(U'/'));
  EXPECT_TRUE(allowedincomment(U'/'));
  EXPECT_FALSE(allowedincomment(U'"'));
  EXPECT_TRUE(allowedinname(U'ß'));
  // The quote problem has a message to show the user.
  EXPECT_FALSE(nameproblemtext(NameProblem::quote).empty());
}

// The string "FOTOß✓" is 9 bytes but 6 characters. Cutting "ßßß" to 2 keeps 4 bytes, so no
// multibyte sequence is split.
TEST(Names, CountsAndCutsCharactersNotBytes) {
  EXPECT_EQ(charcount("FOTOß✓"), 6u);
  EXPECT_EQ(truncatechars("FOTOß✓ABC", 6), "FOTOß✓");
  EXPECT_EQ(truncatechars("ßßß", 2), "ßß");
  // A limit above the length returns the text whole.
  EXPECT_EQ(truncatechars("AB", 8), "AB");
  EXPECT_EQ(trimmed(" \tA B\t "), "A B");
  EXPECT_EQ(rtrimmed(" A B  "), " A B");  // album names compare without trailing spaces only
  // Only spaces are trailing characters here, so a tab stays.
  EXPECT_EQ(rtrimmed("A\t"), "A\t");
}

}  // namespace
}  // namespace fotivo
