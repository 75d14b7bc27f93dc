// A Motion Photo: a still whose file carries its clip (an MP4) at the end, found by the
// still's XMP or by the trailer some phones write before the clip. Every place a file's text
// gives is checked against the file before it is believed.
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "pictures/video.h"

namespace pictures {
namespace {

constexpr std::string_view trailer_mark = "MotionPhoto_Data";

std::string_view text_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The still's XMP packet: the first in the file, which a JPEG keeps in its head and a HEIC in
// an item before the clip.
std::string_view xmp_packet(std::string_view file) {
  const std::string_view head = file;
  const std::size_t begin = head.find("<x:xmpmeta");
  if (begin == std::string_view::npos) return {};
  const std::size_t end = head.find("</x:xmpmeta>", begin);
  return head.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

// A property's value, written either as an attribute (name="value") or as an element
// (<name>value</name>); nothing when the text holds neither.
std::optional<std::string_view> property(std::string_view text, std::string_view name) {
  for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
    const std::size_t after = at + name.size();
    if (at > 0 && text[at - 1] == '<' && after < text.size() && text[after] == '>') {
      const std::size_t end = text.find('<', after + 1);
      if (end != std::string_view::npos) return text.substr(after + 1, end - after - 1);
    }
    std::size_t equals = after;
    while (equals < text.size() && (text[equals] == ' ' || text[equals] == '\n' || text[equals] == '\r' ||
                                    text[equals] == '\t'))
      ++equals;
    if (equals + 1 >= text.size() || text[equals] != '=') continue;
    std::size_t quote = equals + 1;
    while (quote < text.size() && text[quote] == ' ') ++quote;
    if (quote >= text.size() || (text[quote] != '"' && text[quote] != '\'')) continue;
    const std::size_t end = text.find(text[quote], quote + 1);
    if (end != std::string_view::npos) return text.substr(quote + 1, end - quote - 1);
  }
  return std::nullopt;
}

std::optional<std::uint64_t> number(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::string_view digits = *text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return value;
}

bool says_yes(std::optional<std::string_view> text) { return text && (*text == "1" || *text == "True" || *text == "true"); }

std::uint64_t big32(const std::uint8_t* p) { return std::uint64_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The length of the run of ISO boxes (ftyp, moov, mdat...) that starts at `offset`, up to
// `end`: the clip's own length where nothing says it.
std::uint64_t boxes_length(const std::uint8_t* data, std::uint64_t offset, std::uint64_t end) {
  std::uint64_t at = offset;
  while (end - at >= 8) {
    std::uint64_t box = big32(data + at);
    if (box == 1) {
      if (end - at < 16) break;
      box = big32(data + at + 8) << 32 | big32(data + at + 12);
    } else if (box == 0) {
      box = end - at;  // to the end
    }
    if (box < 8 || box > end - at) break;
    at += box;
  }
  return at - offset;
}

// The clip at [offset, offset + length) of the file, checked: inside it, and an MP4's boxes.
MotionPhoto checked(const std::uint8_t* data, std::size_t size, std::uint64_t offset, std::uint64_t length,
                    std::string_view source) {
  MotionPhoto motion;
  if (length == 0 || offset == 0 || offset >= size || length > size - offset) {
    motion.problem = std::string("its ") + std::string(source) + " puts the clip outside the file";
    return motion;
  }
  if (!(size - offset >= 8 && std::memcmp(data + offset + 4, "ftyp", 4) == 0) ||
      !is_video(data + offset, std::size_t(std::min<std::uint64_t>(length, 4096)))) {
    motion.problem = std::string("no clip begins where its ") + std::string(source) + " puts it";
    return motion;
  }
  motion.found = true;
  motion.video = {offset, length};
  return motion;
}

struct Item {
  std::string_view semantic;
  std::uint64_t length = 0, padding = 0;
};

// The items of Container:Directory, in their order in the file.
std::optional<std::vector<Item>> directory_items(std::string_view xmp) {
  const std::size_t begin = xmp.find("Container:Directory");
  if (begin == std::string_view::npos) return std::nullopt;
  std::vector<Item> items;
  for (std::size_t at = xmp.find("<Container:Item", begin); at != std::string_view::npos;
       at = xmp.find("<Container:Item", at + 1)) {
    // The item's attributes, or its elements up to its end.
    std::size_t end = xmp.find("</Container:Item>", at);
    if (const std::size_t closed = xmp.find("/>", at); closed != std::string_view::npos && closed < end) end = closed;
    const std::string_view element = xmp.substr(at, end == std::string_view::npos ? end : end - at);
    Item item;
    item.semantic = property(element, "Item:Semantic").value_or("");
    const auto length = number(property(element, "Item:Length"));
    const auto padding = property(element, "Item:Padding") ? number(property(element, "Item:Padding")) : 0;
    if ((property(element, "Item:Length") && !length) || !padding) return std::vector<Item>{};
    item.length = length.value_or(0);
    item.padding = *padding;
    items.push_back(item);
  }
  return items;
}

MotionPhoto from_directory(const std::uint8_t* data, std::size_t size, const std::vector<Item>& items) {
  // Each item after the primary ends where the next begins, the last at the file's end.
  std::uint64_t from_end = 0;
  for (std::size_t i = items.size(); i-- > 0;) {
    const Item& item = items[i];
    if (item.length > size || item.padding > size || from_end > size) break;
    from_end += item.length + item.padding;
    if (item.semantic == "MotionPhoto")
      return from_end > size ? checked(data, size, 0, 0, "XMP") : checked(data, size, size - from_end, item.length, "XMP");
  }
  MotionPhoto motion;
  motion.problem = "its XMP names no clip that lies in the file";
  return motion;
}

}  // namespace

MotionPhoto find_motion_photo(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size == 0) return {};
  const std::string_view file = text_of(data, size);
  const std::string_view xmp = xmp_packet(file);
  if (says_yes(property(xmp, "Camera:MotionPhoto"))) {
    if (const auto items = directory_items(xmp); items && !items->empty()) return from_directory(data, size, *items);
  }
  if (says_yes(property(xmp, "GCamera:MicroVideo")) || says_yes(property(xmp, "GCamera:MotionPhoto"))) {
    const auto offset = number(property(xmp, "GCamera:MicroVideoOffset"));
    if (offset && *offset <= size) return checked(data, size, size - *offset, *offset, "XMP");
    if (offset || property(xmp, "GCamera:MicroVideoOffset")) return checked(data, size, 0, 0, "XMP");
  }
  // The trailer: the mark, then the clip, then whatever the phone keeps after it.
  if (const std::size_t mark = file.rfind(trailer_mark); mark != std::string_view::npos) {
    const std::uint64_t offset = mark + trailer_mark.size();
    return checked(data, size, offset, boxes_length(data, offset, size), "trailer");
  }
  if (says_yes(property(xmp, "Camera:MotionPhoto"))) {
    MotionPhoto motion;
    motion.problem = "its XMP names no clip that lies in the file";
    return motion;
  }
  return {};
}

}  // namespace pictures
