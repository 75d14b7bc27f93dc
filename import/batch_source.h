// Where a batch import takes its pictures from: a folder's files, a camera's pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "import/album_names.h"

namespace fotivo {

// A file a source gives in pieces: a video, which may be larger than the program's memory.
class Pieces {
 public:
  virtual ~Pieces() = default;
  // The next piece of the file into room: the bytes read, 0 at its end; -1 when it cannot be
  // read, with why.
  virtual std::int64_t read(std::span<char> room, std::string& why) = 0;
};

// A picture's bytes as a source gave them, or why it could not.
struct Fetched {
  std::string bytes;
  std::string failure;  // "" when the bytes are whole: "the file is damaged"
  std::string path;     // the file they were read from, read again through the program's reader
  std::string copy;     // a JPEG copy stored beside the file (a camera's native form has one)
  // In place of bytes, a file read in pieces straight into the album on the batch's worker
  // thread, never held whole; path then names the file when it is read from the disk.
  std::shared_ptr<Pieces> pieces;
  std::string motion;  // a live picture's motion (a MOV) stored beside it; empty for none
  // The file went into the album with a picture before it (a live picture's motion): there is
  // nothing more to store or to tell.
  bool companion = false;
};

// Every member but count and label runs on the batch's worker thread, one call at a time.
class BatchSource {
 public:
  virtual ~BatchSource() = default;
  virtual int count() const = 0;
  // What the user knows picture i by (its file name), for the progress and the report.
  virtual std::string label(int i) const = 0;
  // The picture as the source knows it without its bytes, recorded with its fingerprint so
  // that the next batch finds it again without reading it; "" when the source has nothing.
  virtual std::string origin(int i) = 0;
  // The picture's bytes, in spare's memory where it has room: spare holds the bytes of a
  // picture the batch is done with, so that pictures of many megabytes do not each take (and
  // fault in) fresh memory.
  virtual Fetched fetch(int i, std::string spare) = 0;
  // The file name it is stored under in the album, when free, and the picture's name.
  virtual std::string filename(int i) const = 0;
  virtual std::string picturename(int i) const = 0;
  // Names picture i's file and its thumbnail in dir through claim, which takes them; false
  // when no name is free. By default the file name, or one made from it that the album does
  // not hold yet, with its ".THB" thumbnail.
  virtual bool takenames(const std::string& dir, int i, const NameClaim& claim);
  // Picture i is stored and recorded; "" or why the source could not finish with it.
  virtual std::string stored(int) { return {}; }
  // Whether stored() gives up the source's copy (deletes it from a camera): the files are
  // then read back from the disk and compared with the bytes fetched before they are recorded.
  virtual bool removesafter() const { return false; }
};

}  // namespace fotivo
