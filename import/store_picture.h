// The tail that every import shares: the picture file placed in the album, its thumbnail
// beside it, and its record in the album's index, a batch's with its fingerprint.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "import/album_names.h"
#include "import/batch_source.h"
#include "library/fingerprints.h"
#include "library/index_update.h"
#include "library/model.h"

namespace fotivo {

class PictureCopy;

struct Arrival {
  picentry picture;  // the record, its files in the album's directory
  // Puts the picture file at picture.imagefile with its data on disk; empty when the source
  // has written the file there already.
  std::function<Problems()> place;
  QImage thumbnail;  // written at picture.thumbfile; null when the source wrote that file
  // The album's files are the only copy of the picture (a scan): kept when it is not recorded.
  bool onlycopy = false;
};

// The place step of a picture copied into the album: the copy stored as dest.
std::function<Problems()> storedcopy(PictureCopy& copy, const std::string& dest);

// A batch's picture file, its JPEG copy where it has one, and its thumbnail, written as
// temporaries in the album and flushed to the disk. Safe on any thread.
struct StagedFiles {
  std::string image, copy, motion, thumb;  // the temporaries; "" when not written
  // Why the picture's file, its copy, its motion or else its thumbnail could not be written,
  // flushed or read back as written (EBADMSG).
  int imageerror = 0, copyerror = 0, motionerror = 0, thumberror = 0;
  bool whole() const { return imageerror == 0 && copyerror == 0 && motionerror == 0 && thumberror == 0; }
  // Writes the picture file's bytes, its copy's and then the thumbnail's in albumdir, their
  // data on its way to disk; flush waits for it.
  void stage(const std::string& albumdir, std::string_view bytes);
  // Writes the picture file from pieces, in albumdir, its fingerprint taken as they pass:
  // false, with why and nothing written, when the source could not give them all.
  bool stage(const std::string& albumdir, Pieces& pieces, Fingerprint& print, std::string& why);
  void stagecopy(const std::string& albumdir, std::string_view bytes);
  void stagemotion(const std::string& albumdir, std::string_view bytes);
  void stagethumbnail(const std::string& albumdir, std::string_view bitmap);
  void flush();
  // Reads the flushed picture file, its copy and its motion back from the disk and compares
  // them with what was written.
  void check(std::string_view bytes, std::string_view copybytes, std::string_view motionbytes);
  // The same for a picture file written in pieces, by its fingerprint.
  void check(const Fingerprint& print);
  // Removes the temporaries.
  void discard() const;
};

// A picture whose files are named in the album only as the index lists it: a batch's.
struct Staged {
  picentry picture;  // its name and comment; the paths of its files are set as they are named
  StagedFiles files;
  Fingerprint print;
  std::string origin;
  // Names the files in the album through claim; false when no name was free. A copy takes
  // the picture file's name with the extension "JPG", a motion with "MOV".
  std::function<bool(const NameClaim& claim)> name;
  std::string label;  // the file name the user knows it by, told when no name was free
};

// Stores the staged pictures, their files flushed, in albumdir, all or none: their temporaries
// are named in the album under the index's lock just before the index lists them, and are gone
// afterwards. A kill at any moment leaves no file of them in the album but temporaries, which
// the album's next opening removes.
AlbumUpdate storestaged(const std::string& libfile, const std::string& albumdir, const std::vector<Staged>& group);

// Stores the arrival in albumdir, of the library whose index is libfile. The files reach the
// disk, and the directory names them durably, before the index lists them. A picture that is
// not recorded leaves none of its files behind, unless they are its only copy. The album's
// fingerprints are left to be rebuilt when a batch asks for them.
AlbumUpdate storepicture(const std::string& libfile, const std::string& albumdir, const Arrival& arrival);

}  // namespace fotivo
