// A batch import: every picture of a source, or the new ones only, stored into one album
// without a dialog. The runner works on the thread that calls it and decodes on a second one.
#pragma once

#include <QSize>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "import/batch_source.h"
#include "library/model.h"

namespace fotivo {

struct BatchTarget {
  std::string libfile;                  // index of the library that receives the pictures
  std::string albumdir;                 // the album that receives them
  std::vector<std::string> albumdirs;   // every album of that library: what it already holds
  QSize thumbnail;                      // the box the thumbnails are fitted into
  // Called with each picture file written and flushed, before it is read back (a test changes
  // the file there); may be empty.
  std::function<void(const std::string& file)> beforecheck;
};

struct BatchReport {
  int total = 0, imported = 0, skipped = 0;
  std::map<std::string, int> kinds;  // the pictures imported by kind: "JPEG", "HEIC", "DNG", "MP4"...
  int videos = 0;                     // of those imported
  int companions = 0;                 // files that went in with a picture: a live picture's motion
  std::vector<std::string> frameless;  // videos stored without a frame to show: "label (why)"
  int removed = 0;                    // given up at the source after they were stored
  std::vector<std::pair<std::string, std::string>> unreadable;  // label, reason
  std::vector<std::string> unfinished;  // what the source could not finish after storing
  bool cancelled = false;
  bool full = false;      // the album reached its capacity: the rest stay where they are
  Problems stopped;       // the target failed: why the batch stopped
};

using BatchProgress = std::function<void(int n, int total, const std::string& label)>;

// Imports source's pictures into target, new ones only when newonly. Stops after the picture
// in hand once cancel is set, at the album's capacity, and at the first failure of the
// target; a picture the source cannot give is reported and the batch goes on.
BatchReport runbatch(BatchSource& source, const BatchTarget& target, bool newonly, const std::atomic<bool>& cancel,
                     const BatchProgress& progress);

// What a batch brought in: "212 pictures", "3 pictures and 2 videos", "2 videos".
std::string importedcount(const BatchReport& report);
// The one message that tells what a batch did: "212 pictures imported, 88 already in the
// library skipped, 2 could not be read: IMG_0107.JPG (the file is damaged), ..."; with
// videos, "210 pictures and 2 videos imported, ...".
std::string reporttext(const BatchReport& report);
// Its sentences on where the batch stopped and what the source could not finish with: ""
// for a batch that went through.
std::string reportending(const BatchReport& report);

}  // namespace fotivo
