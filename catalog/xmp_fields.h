// Our fields of an XMP packet, read and written through Exiv2: tags in dc:subject (the leaves),
// lr:hierarchicalSubject ("|" between the levels) and digiKam:TagsList ("/"); stars in
// xmp:Rating (-1 for a reject); the colour in xmp:Label and digiKam:ColorLabel; the pick flag
// in digiKam:PickLabel; the comment in dc:description; the camera in tiff:Model and the date in
// exif:DateTimeOriginal (or the dates other programs write). Every other field passes through.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalog/marks.h"

namespace fotivo {

// Packets refused before any parser sees them: larger than this, nesting deeper, or declaring
// a document type (which is where entities are declared, and where an external one would be
// fetched from). No sidecar of a photo program comes near these.
inline constexpr std::size_t maxsidecarbytes = 8 << 20;
inline constexpr int maxxmpdepth = 100;

struct XmpRead {
  bool ok = false;
  Marks marks;
  std::string reason;  // why not: "is not XMP", "declares a document type", ...
};

// An empty or blank packet reads as no marks.
XmpRead readxmp(std::string_view packet);
// The packet with the parts of after that differ from before (tags, stars and pick, label,
// comment) put in, everything else as it was; nothing when the packet cannot be read.
std::optional<std::string> writexmp(std::string_view packet, const Marks& before, const Marks& after);

// The marks of the metadata embedded in a picture file (XMP, IPTC keywords, Exif model and
// date); no marks for a file Exiv2 does not read.
Marks readembedded(const std::string& imagefile);

}  // namespace fotivo
