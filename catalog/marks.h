// What a picture carries beside the album's index: tags, stars, a colour label and a pick
// flag, as the XMP sidecar beside it holds them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fotivo {

// A tag is its path from the root of the tag tree: {"Places", "Italy", "Rome"}.
using Tag = std::vector<std::string>;

enum class Label { none, red, yellow, green, blue, purple };
enum class Pick { none, pick, reject };

struct Marks {
  std::vector<Tag> tags;
  int rating = 0;  // stars, 0 to 5
  Label label = Label::none;
  Pick pick = Pick::none;
  std::string description;  // the picture's comment, mirrored for other programs
  // Read only: what another program or the import wrote about the picture.
  std::string model;  // the camera's model
  std::string date;   // "YYYY-MM-DD..." as XMP dates begin
  bool operator==(const Marks&) const = default;
};

// What the tags dialog or a key changes on every picture chosen: the rest of each picture's
// marks stays its own.
struct MarksChange {
  std::vector<Tag> added, removed;
  std::optional<int> rating;
  std::optional<Label> label;
  std::optional<Pick> pick;
  void apply(Marks& marks) const;
};

// The tags that every one of the pictures carries.
std::vector<Tag> sharedtags(const std::vector<Marks>& pictures);

// "Places/Italy/Rome"; parsetag splits such a text at "/", dropping empty parts and the
// spaces around each.
std::string tagtext(const Tag& tag);
Tag parsetag(std::string_view text);
// Adds tag unless it is there already.
void addtag(std::vector<Tag>& tags, const Tag& tag);

// "Red", "Yellow", ... as other programs write xmp:Label; "" for none.
std::string_view labelname(Label label);
// Any case; Label::none for a name that is no colour of ours.
Label labelnamed(std::string_view name);

}  // namespace fotivo
