// Which pictures an album already holds, known by their content without reading them again:
// a hidden file beside the album's index lists, for each picture file, its size and the
// SHA-256 of its bytes, and the look (size, time, inode) the file had when it was read. An
// entry counts only while the index lists its file and the file still has that look;
// otherwise the file is read again. The file is never required: missing, damaged or stale,
// it is rebuilt from the pictures, and other programs may ignore it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/file_look.h"
#include "library/index_update.h"
#include "library/model.h"

namespace fotivo {

// Beside PHOTOIDX.IDX, named after it so that no picture can be stored under its name.
inline constexpr const char* fingerprintsname = "/.PHOTOIDX.IDX.fingerprints";

// Two pictures are the same when their bytes have the same size and the same SHA-256.
struct Fingerprint {
  std::int64_t size = -1;
  std::string sha256;
  bool operator==(const Fingerprint&) const = default;
  auto operator<=>(const Fingerprint&) const = default;
};

Fingerprint fingerprintbytes(std::string_view bytes);
// nullopt, with the reason in why, when the file cannot be read whole.
std::optional<Fingerprint> fingerprintfile(const std::string& path, std::string* why = nullptr);

// One picture file of an album.
struct PictureFingerprint {
  std::string file;  // its name in the album's directory
  FileLook look;     // the file as it was when print was taken
  Fingerprint print;
  // The picture as a source named it before its bytes were read (a camera's size and time
  // stamp), so that the source's next listing finds it without a transfer; "" when none.
  std::string origin;
};

// The fingerprints of the pictures that albumdir's index lists inside albumdir, taken from
// the fingerprints file where it still tells the truth and from the pictures' bytes
// elsewhere; a file that had to be corrected is written back atomically under the index's
// lock. A picture that cannot be read has none.
std::vector<PictureFingerprint> albumfingerprints(const std::string& albumdir);

// A picture that a batch adds to its album.
struct NewPicture {
  picentry picture;
  Fingerprint print;
  std::string origin;
};

// Names the files of pictures in their album, under the index's lock once the album has room
// for them, and sets the pictures' paths: its problems refuse the change.
using PicturesPlace = std::function<Problems(std::span<picentry>)>;

// Appends the pictures to albumdir's index, as appendpicture does for one, and their
// fingerprints (taken as the files are now) to the fingerprints file, all under the index's
// lock in one change: all are added or none. place, when given, names their files first.
AlbumUpdate appendfingerprinted(const std::string& libfile, const std::string& albumdir,
                                const std::vector<NewPicture>& pictures, const PicturesPlace& place = {});

// The pictures of a library (the albums that receive an import, together), by content and
// by origin.
class KnownPictures {
 public:
  void add(const PictureFingerprint& picture);
  void add(const Fingerprint& print, const std::string& origin);
  bool holds(const Fingerprint& print) const { return prints_.count(print) > 0; }
  bool holdsorigin(const std::string& origin) const { return !origin.empty() && origins_.count(origin) > 0; }

 private:
  std::set<Fingerprint> prints_;
  std::set<std::string> origins_;
};

KnownPictures knownpictures(const std::vector<std::string>& albumdirs);

}  // namespace fotivo
