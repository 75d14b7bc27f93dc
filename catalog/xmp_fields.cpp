/*
 * Converts between XMP packets and Marks using Exiv2. readxmp and writexmp first screen the packet
 * with refusal, which checks size, rejects document-type declarations and limits nesting depth.
 * They then set the toolkit up once and hold one process-wide mutex through the parse, the edit
 * and the encode. readmarks gathers tags from two hierarchical lists plus the flat keywords, and
 * takes rating, pick, label, description, model and date. writemarks rewrites only the properties
 * whose marks changed, so the rest of the packet survives. readembedded reads the image file
 * itself, adding IPTC keywords and the Exif model and date.
 */
#include "catalog/xmp_fields.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <mutex>

namespace fotivo {

namespace {

constexpr const char *subjectkey = "Xmp.dc.subject", *hierarchykey = "Xmp.lr.hierarchicalSubject",
                     *tagslistkey = "Xmp.digiKam.TagsList", *ratingkey = "Xmp.xmp.Rating",
                     *labelkey = "Xmp.xmp.Label", *colourkey = "Xmp.digiKam.ColorLabel",
                     *pickkey = "Xmp.digiKam.PickLabel", *descriptionkey = "Xmp.dc.description",
                     *modelkey = "Xmp.tiff.Model";
// Read in this order, where the first non-empty one wins; writing sets only the first.
constexpr std::array datekeys = {"Xmp.exif.DateTimeOriginal", "Xmp.xmp.CreateDate", "Xmp.photoshop.DateCreated"};

// digiKam's colour numbers for ours (its orange, grey, black and white have none).
constexpr std::array<int, 6> colournumbers = {0, 1, 3, 4, 5, 6};
// digiKam's pick numbers: 1 rejected, 2 pending (no flag of ours), 3 accepted.
constexpr int rejectnumber = 1, picknumber = 3;

// The XMP toolkit keeps global state while it parses and writes: one call at a time.
std::mutex& toolkit() {
  // Shared by readxmp, writexmp and readembedded.
  static std::mutex lock;
  return lock;
}

void prepare() {
  static std::once_flag once;
  // call_once mutes Exiv2's log and initializes its parser once per process, even when several
  // threads arrive together.
  std::call_once(once, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize();
  });
}

// Why a packet is refused before parsing, or "".
std::string refusal(std::string_view packet) {
  // The limit is shown in whole megabytes, rounded down.
  if (packet.size() > maxsidecarbytes) return "is larger than " + std::to_string(maxsidecarbytes >> 20) + " MB";
  int depth = 0;
  // The scan skips comments and CDATA and refuses any other "<!" construct. Closing tags decrease
  // the depth, "<?" instructions are passed over, and each start tag that is not self-closing
  // raises it. For example "<a><b/></a>" reaches a depth of 1.
  for (std::size_t at = packet.find('<'); at != std::string_view::npos; at = packet.find('<', at + 1)) {
    const std::string_view rest = packet.substr(at);
    if (rest.starts_with("<!--")) {
      at = packet.find("-->", at);
      // An unterminated comment or CDATA section ends the scan and is left to the parser.
      if (at == std::string_view::npos) break;
    } else if (rest.starts_with("<![CDATA[")) {
      at = packet.find("]]>", at);
      if (at == std::string_view::npos) break;
    } else if (rest.starts_with("<!")) {
      return "declares a document type or entities";
    } else if (rest.starts_with("</")) {
      --depth;
    } else if (!rest.starts_with("<?")) {
      // A start tag: it ends at the first ">" outside quoted attribute values.
      char quote = 0;
      std::size_t end = 1;
      // Inside a quoted attribute value a ">" does not end the tag; the quote closes only on the
      // same character that opened it.
      for (; end < rest.size() && (quote || rest[end] != '>'); ++end)
        if (quote ? rest[end] == quote : rest[end] == '"' || rest[end] == '\'') quote = quote ? 0 : rest[end];
      // An unterminated tag ends the scan without a refusal.
      if (end == rest.size()) break;
      if (rest[end - 1] != '/' && ++depth > maxxmpdepth)
        return "nests deeper than " + std::to_string(maxxmpdepth) + " elements";
      // at now points at the ">", so the next search starts after the tag.
      at += end;
    }
  }
  return "";
}

std::vector<std::string> items(const Exiv2::XmpData& xmp, const char* key) {
  std::vector<std::string> out;
  const auto found = xmp.findKey(Exiv2::XmpKey(key));
  if (found != xmp.end())
    for (long k = 0; k < found->count(); ++k) out.push_back(found->toString(k));
  return out;
}

std::string text(const Exiv2::XmpData& xmp, const char* key) {
  const auto found = xmp.findKey(Exiv2::XmpKey(key));
  if (found == xmp.end()) return "";
  // For a language alternative, x-default is preferred, then whichever entry the map holds first.
  if (const auto* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&found->value())) {
    const auto defaulttext = alternatives->value_.find("x-default");
    if (defaulttext != alternatives->value_.end()) return defaulttext->second;
    return alternatives->value_.empty() ? "" : alternatives->value_.begin()->second;
  }
  return found->toString();
}

// The leading whole number of a text ("3", "-1", "4.0"); fallback when there is none.
int number(std::string_view value, int fallback) {
  int n = fallback;
  const auto start = value.find_first_not_of(' ');
  // from_chars stops at the first non-digit, so "4.0" gives 4; text with no leading digits, or a
  // leading "+", keeps the fallback.
  if (start != std::string_view::npos) std::from_chars(value.data() + start, value.data() + value.size(), n);
  return n;
}

Tag split(const std::string& path, char separator) {
  Tag tag;
  std::size_t from = 0;
  // Empty levels are dropped: "a||b|" gives {"a", "b"}.
  for (std::size_t at; (at = path.find(separator, from)) != std::string::npos; from = at + 1)
    if (at > from) tag.push_back(path.substr(from, at - from));
  if (from < path.size()) tag.push_back(path.substr(from));
  return tag;
}

std::string joined(const Tag& tag, char separator) {
  std::string out;
  for (const std::string& part : tag) out += (out.empty() ? "" : std::string(1, separator)) + part;
  return out;
}

bool contains(const Tag& tag, char c) {
  return std::any_of(tag.begin(), tag.end(), [c](const std::string& part) { return part.find(c) != std::string::npos; });
}

// Tags from the hierarchical lists, then the flat keywords that name no level of them (which
// programs add for every level of a nested tag).
std::vector<Tag> readtags(const Exiv2::XmpData& xmp) {
  std::vector<Tag> tags;
  for (const std::string& path : items(xmp, hierarchykey)) addtag(tags, split(path, '|'));
  for (const std::string& path : items(xmp, tagslistkey)) addtag(tags, split(path, '/'));
  // A snapshot, so that keywords are compared only with the hierarchical tags and not with
  // keywords added below.
  const std::vector<Tag> nested = tags;
  for (const std::string& keyword : items(xmp, subjectkey)) {
    // A keyword equal to any level is skipped: with "Places|Paris" present, "Places" and "Paris"
    // are dropped, while "cat" becomes the tag {"cat"}.
    const bool level = std::any_of(nested.begin(), nested.end(), [&](const Tag& tag) {
      return std::find(tag.begin(), tag.end(), keyword) != tag.end();
    });
    if (!level && !keyword.empty()) addtag(tags, {keyword});
  }
  return tags;
}

Marks readmarks(const Exiv2::XmpData& xmp) {
  Marks marks;
  marks.tags = readtags(xmp);
  const int rating = number(text(xmp, ratingkey), 0);
  // The unclamped rating is kept for the pick, because a negative rating also means rejected.
  marks.rating = std::clamp(rating, 0, 5);
  const int pick = number(text(xmp, pickkey), 0);
  // Reject wins over pick; digiKam's pending value 2, and any other number, gives none.
  marks.pick = rating < 0 || pick == rejectnumber ? Pick::reject : pick == picknumber ? Pick::pick : Pick::none;
  marks.label = labelnamed(text(xmp, labelkey));
  // The digiKam colour number is consulted only when the xmp:Label text names no label.
  if (marks.label == Label::none) {
    const int colour = number(text(xmp, colourkey), 0);
    const auto found = std::find(colournumbers.begin() + 1, colournumbers.end(), colour);
    if (found != colournumbers.end()) marks.label = static_cast<Label>(found - colournumbers.begin());
  }
  marks.description = text(xmp, descriptionkey);
  marks.model = text(xmp, modelkey);
  for (const char* key : datekeys)
    if (marks.date.empty()) marks.date = text(xmp, key);
  return marks;
}

void erase(Exiv2::XmpData& xmp, const char* key) {
  const auto found = xmp.findKey(Exiv2::XmpKey(key));
  if (found != xmp.end()) xmp.erase(found);
}

void setlist(Exiv2::XmpData& xmp, const char* key, Exiv2::TypeId type, const std::vector<std::string>& values) {
  erase(xmp, key);
  if (values.empty()) return;
  // The old property is always removed first; an empty list leaves it absent.
  Exiv2::XmpArrayValue list(type);
  for (const std::string& value : values) list.read(value);
  xmp.add(Exiv2::XmpKey(key), &list);
}

void settext(Exiv2::XmpData& xmp, const char* key, const std::string& value) {
  erase(xmp, key);
  if (value.empty()) return;
  Exiv2::XmpTextValue plain;
  plain.value_ = value;
  xmp.add(Exiv2::XmpKey(key), &plain);
}

void writetags(Exiv2::XmpData& xmp, const std::vector<Tag>& tags) {
  std::vector<std::string> leaves, hierarchy, tagslist;
  for (const Tag& tag : tags) {
    // Each tag needs at least one level. dc:subject gets each tag's last level once.
    if (std::find(leaves.begin(), leaves.end(), tag.back()) == leaves.end()) leaves.push_back(tag.back());
    // A level holding the separator cannot be told apart in that list: the tag stays out of it.
    if (!contains(tag, '|')) hierarchy.push_back(joined(tag, '|'));
    if (!contains(tag, '/')) tagslist.push_back(joined(tag, '/'));
  }
  setlist(xmp, subjectkey, Exiv2::xmpBag, leaves);
  setlist(xmp, hierarchykey, Exiv2::xmpBag, hierarchy);
  setlist(xmp, tagslistkey, Exiv2::xmpSeq, tagslist);
}

void writedescription(Exiv2::XmpData& xmp, const std::string& description) {
  const auto found = xmp.findKey(Exiv2::XmpKey(descriptionkey));
  Exiv2::LangAltValue alternatives;
  // Other language alternatives are kept and only x-default is replaced or removed; a value that
  // is not an alternative list starts empty.
  if (found != xmp.end())
    if (const auto* old = dynamic_cast<const Exiv2::LangAltValue*>(&found->value())) alternatives = *old;
  if (description.empty())
    alternatives.value_.erase("x-default");
  else
    alternatives.value_["x-default"] = description;
  erase(xmp, descriptionkey);
  // The property disappears when no language alternative is left.
  if (!alternatives.value_.empty()) xmp.add(Exiv2::XmpKey(descriptionkey), &alternatives);
}

void writemarks(Exiv2::XmpData& xmp, const Marks& before, const Marks& after) {
  if (after.tags != before.tags) writetags(xmp, after.tags);
  if (after.rating != before.rating || after.pick != before.pick) {
    // A rejection is stored as rating -1, so rating and pick are always rewritten together. A
    // rating of 0 removes the property.
    const int rating = after.pick == Pick::reject ? -1 : after.rating;
    settext(xmp, ratingkey, rating ? std::to_string(rating) : "");
    const int pick = after.pick == Pick::reject ? rejectnumber : after.pick == Pick::pick ? picknumber : 0;
    settext(xmp, pickkey, pick ? std::to_string(pick) : "");
  }
  if (after.label != before.label) {
    // An empty label name removes the property, just as a colour number of 0 does.
    settext(xmp, labelkey, std::string(labelname(after.label)));
    const int colour = colournumbers[static_cast<std::size_t>(after.label)];
    settext(xmp, colourkey, colour ? std::to_string(colour) : "");
  }
  if (after.description != before.description) writedescription(xmp, after.description);
  if (after.model != before.model) settext(xmp, modelkey, after.model);
  // Reading prefers this first key, so the new date wins over older values under the other keys.
  if (after.date != before.date) settext(xmp, datekeys.front(), after.date);
}

bool blank(std::string_view packet) { return packet.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Parses a packet that passed the checks; false when the toolkit refuses it.
bool decode(Exiv2::XmpData& xmp, std::string_view packet) {
  // A blank packet, as from a missing sidecar, gives empty XMP to build a new sidecar from.
  if (blank(packet)) return true;
  try {
    return Exiv2::XmpParser::decode(xmp, std::string(packet)) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

XmpRead readxmp(std::string_view packet) {
  if (std::string why = refusal(packet); !why.empty()) return {false, {}, why};
  prepare();
  // The lock is held through both the parse and readmarks.
  const std::lock_guard lock(toolkit());
  Exiv2::XmpData xmp;
  if (!decode(xmp, packet)) return {false, {}, "is not XMP"};
  try {
    return {true, readmarks(xmp), ""};
  } catch (const std::exception&) {
    return {false, {}, "is not XMP"};
  }
}

std::optional<std::string> writexmp(std::string_view packet, const Marks& before, const Marks& after) {
  if (!refusal(packet).empty()) return std::nullopt;
  prepare();
  const std::lock_guard lock(toolkit());
  Exiv2::XmpData xmp;
  if (!decode(xmp, packet)) return std::nullopt;
  std::string out;
  try {
    writemarks(xmp, before, after);
    // The output carries no xpacket wrapper.
    if (Exiv2::XmpParser::encode(out, xmp, Exiv2::XmpParser::omitPacketWrapper) != 0) return std::nullopt;
    // A packet that would not read back with the marks it was given is not written: a sidecar
    // that loses them is worse than the one it would replace.
    Exiv2::XmpData written;
    if (!decode(written, out)) return std::nullopt;
    const Marks back = readmarks(written);
    // Only label, pick and rating are compared. Rating is skipped for a rejection, because the
    // stored -1 reads back clamped to 0.
    if (back.label != after.label || back.pick != after.pick ||
        (after.pick != Pick::reject && back.rating != after.rating))
      return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return out;
}

Marks readembedded(const std::string& imagefile) {
  prepare();
  const std::lock_guard lock(toolkit());
  Marks marks;
  try {
    // An unreadable or unsupported file throws, and the catch below returns empty marks.
    const auto image = Exiv2::ImageFactory::open(imagefile);
    image->readMetadata();
    marks = readmarks(image->xmpData());
    for (const Exiv2::Iptcdatum& keyword : image->iptcData())
      if (keyword.key() == "Iptc.Application2.Keywords") addtag(marks.tags, {keyword.toString()});
    const Exiv2::ExifData& exif = image->exifData();
    const auto model = exif.findKey(Exiv2::ExifKey("Exif.Image.Model"));
    // The Exif model and date are used only when the XMP gave none.
    if (marks.model.empty() && model != exif.end()) marks.model = model->toString();
    const auto date = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
    if (marks.date.empty() && date != exif.end()) {
      // "YYYY:MM:DD hh:mm:ss" as XMP writes it: "YYYY-MM-DDThh:mm:ss".
      std::string value = date->toString();
      // Only values at least 19 characters long with colons at positions 4 and 7 are converted;
      // anything after the seconds is dropped.
      if (value.size() >= 19 && value[4] == ':' && value[7] == ':') {
        value[4] = value[7] = '-';
        value[10] = 'T';
        marks.date = value.substr(0, 19);
      }
    }
  } catch (const std::exception&) {
    return {};
  }
  while (!marks.model.empty() && (marks.model.back() == ' ' || marks.model.back() == '\0')) marks.model.pop_back();
  return marks;
}

}  // namespace fotivo
