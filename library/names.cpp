/*
 * Decides which names and comments may go into the index files, and measures and cuts UTF-8 text
 * by characters. checkname trims the name and reports the first problem it finds, in the order
 * empty, dots only, slash, comment check, reserved name; nameproblemtext gives each result its
 * sentence for the user.
 */
#include "library/names.h"

#include <cctype>

#include "library/camera_settings.h"
#include "library/editor_settings.h"
#include "library/model.h"

namespace fotivo {

namespace {

bool iscontrol(char32_t c) { return c < 0x20 || c == 0x7F; }

// The program's own files, each given as "/NAME".
constexpr const char* reservednames[] = {libidxname, photoidxname, remoteidxname, cameraininame, piceditininame};

}  // namespace

bool isreservedname(std::string_view name) {
  std::string upper = trimmed(name);
  // Only one leading dot goes, so a temporary such as ".photoidx.idx.tmp1" is compared as
  // "PHOTOIDX.IDX.TMP1".
  if (upper.starts_with('.')) upper.erase(0, 1);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* reserved : reservednames) {
    const std::string_view own = reserved + 1;
    // The slash each stored name starts with is skipped, and a name equal to the file name or
    // continuing it after a dot matches: "LIBIDX.IDX.damaged" does, "LIBIDX.IDXX" does not.
    if (upper == own || (upper.starts_with(own) && upper[own.size()] == '.')) return true;
  }
  return false;
}

bool allowedincomment(char32_t c) { return c != '"' && !iscontrol(c); }

bool allowedinname(char32_t c) { return c != '/' && allowedincomment(c); }

std::string trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

std::string rtrimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

NameProblem checkcomment(std::string_view comment) {
  for (char c : comment) {
    if (c == '"') return NameProblem::quote;
    // The cast keeps UTF-8 bytes at 0x80 to 0xFF, so only real control bytes are rejected.
    if (iscontrol(static_cast<unsigned char>(c))) return NameProblem::control;
  }
  return NameProblem::none;
}

NameProblem checkname(std::string_view name) {
  const std::string bare = trimmed(name);
  if (bare.empty()) return NameProblem::empty;
  if (bare.find_first_not_of('.') == std::string::npos) return NameProblem::onlydots;
  if (bare.find('/') != std::string::npos) return NameProblem::slash;
  // The untrimmed text is checked here, so a tab at either end of name gives control although
  // trimming removed it from bare.
  if (const NameProblem problem = checkcomment(name); problem != NameProblem::none) return problem;
  return isreservedname(bare) ? NameProblem::reserved : NameProblem::none;
}

std::string nameproblemtext(NameProblem problem) {
  switch (problem) {
    case NameProblem::none: return {};
    case NameProblem::empty: return "The name is empty.";
    case NameProblem::onlydots: return "A name cannot be made of dots only.";
    case NameProblem::slash: return "A name cannot contain a slash (/).";
    case NameProblem::quote: return "The text cannot contain a double quote (\").";
    case NameProblem::control: return "The text cannot contain tabs, line breaks or other control characters.";
    case NameProblem::reserved:
      return "The names of the program's own files (LIBIDX.IDX, PHOTOIDX.IDX, REMOTE.IDX, CAMERA.INI, PICEDIT.INI) "
             "cannot be used.";
  }
  return {};
}

std::size_t charcount(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

std::string truncatechars(std::string_view utf8, std::size_t maxchars) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // The byte that starts character maxchars + 1 ends the result: "aéb" with maxchars 2 counts a
    // and é, and the b at byte 3 returns the first three bytes.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && count++ == maxchars)
      return std::string(utf8.substr(0, i));
  }
  return std::string(utf8);
}

}  // namespace fotivo
