/*
 * Converts tags between their path form and "/"-joined text, applies one change of marks to a
 * picture, finds the tags a set of pictures shares, and maps colour labels to and from their
 * names. addtag keeps a tag list free of empty and repeated tags, and apply adds through it.
 */
#include "catalog/marks.h"

#include <algorithm>
#include <array>

namespace fotivo {

namespace {

// Indexed by Label's value, so entry 0 is the empty name of none and each colour's name sits at
// its enumerator's position.
constexpr std::array<std::string_view, 6> labelnames = {"", "Red", "Yellow", "Green", "Blue", "Purple"};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Case folding covers only A to Z; every other byte must match exactly.
bool sameletters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

std::string tagtext(const Tag& tag) {
  std::string text;
  for (const std::string& part : tag) text += (text.empty() ? "" : "/") + part;
  return text;
}

Tag parsetag(std::string_view text) {
  Tag tag;
  while (!text.empty()) {
    const auto slash = text.find('/');
    // Example: " Places / Italy//Rome" gives {"Places", "Italy", "Rome"}; for the last part slash
    // is npos, so substr takes the rest.
    const std::string_view part = trimmed(text.substr(0, slash));
    if (!part.empty()) tag.emplace_back(part);
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  }
  return tag;
}

void addtag(std::vector<Tag>& tags, const Tag& tag) {
  if (!tag.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
}

void MarksChange::apply(Marks& marks) const {
  // Removals run before additions, so a tag that is both removed and added ends up present.
  for (const Tag& tag : removed) std::erase(marks.tags, tag);
  for (const Tag& tag : added) addtag(marks.tags, tag);
  // An out-of-range rating is pulled in: 7 is stored as 5, and -1 as 0.
  if (rating) marks.rating = std::clamp(*rating, 0, 5);
  if (label) marks.label = *label;
  if (pick) marks.pick = *pick;
}

// Starts from the first picture's tags and drops each one that some picture lacks; no pictures
// gives no tags.
std::vector<Tag> sharedtags(const std::vector<Marks>& pictures) {
  if (pictures.empty()) return {};
  std::vector<Tag> shared = pictures.front().tags;
  for (const Marks& marks : pictures)
    std::erase_if(shared, [&](const Tag& tag) { return std::find(marks.tags.begin(), marks.tags.end(), tag) == marks.tags.end(); });
  return shared;
}

std::string_view labelname(Label label) { return labelnames[static_cast<std::size_t>(label)]; }

Label labelnamed(std::string_view name) {
  // Starts at 1, so an empty or all-space name never matches none's "" entry and falls through to
  // Label::none.
  for (std::size_t k = 1; k < labelnames.size(); ++k)
    if (sameletters(trimmed(name), labelnames[k])) return static_cast<Label>(k);
  return Label::none;
}

}  // namespace fotivo
