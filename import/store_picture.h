// The tail that every import shares: the picture file placed in the album, its thumbnail
// beside it, and its record with its fingerprint in the album's index.
#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>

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
  // Of the picture's bytes, when the import read them: recorded in the album's fingerprints,
  // with the origin (see PictureFingerprint). Without it the fingerprints are left to be
  // rebuilt when a batch asks for them.
  std::optional<Fingerprint> print;
  std::string origin;
  // The album's files are the only copy of the picture (a scan): kept when it is not recorded.
  bool onlycopy = false;
};

// The place step of a picture copied into the album: the copy stored as dest.
std::function<Problems()> storedcopy(PictureCopy& copy, const std::string& dest);

// Stores the arrival in albumdir, of the library whose index is libfile. The files reach the
// disk, and the directory names them durably, before the index lists them. A picture that is
// not recorded leaves none of its files behind, unless they are its only copy.
AlbumUpdate storepicture(const std::string& libfile, const std::string& albumdir, const Arrival& arrival);

}  // namespace fotivo
