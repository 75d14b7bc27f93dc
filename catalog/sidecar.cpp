/*
 * Finds, reads, updates and copies the XMP sidecar beside a picture file. load is the one reader
 * behind the rest: it picks the existing sidecar, reads it whole up to maxsidecarbytes and parses
 * it with readxmp. It also keeps the raw packet, so updatesidecar can hand that packet to writexmp
 * and keep everything else the file holds. Writes go through writefileatomic, and only when the
 * sidecar is not damaged and the change alters the marks. firsttelling keeps one process-wide set
 * of paths behind a mutex.
 */
#include "catalog/sidecar.h"

#include <mutex>
#include <set>

#include "catalog/xmp_fields.h"
#include "library/atomic_file.h"
#include "library/file_look.h"
#include "library/index_file.h"
#include "library/paths.h"

namespace fotivo {

namespace {

// Counts a path as present when lookat reports a size of zero or more.
bool exists(const std::string& path) { return lookat(path).size >= 0; }

FileProblem damaged(const std::string& path, const std::string& why) {
  return {path, "The sidecar " + path + " could not be read: it " + why +
                    ". The picture's tags and stars were left as that file holds them, and it is not written."};
}

// The picture file's name without its extension, with its directory.
std::string stem(const std::string& imagefile) {
  const auto slash = imagefile.rfind('/');
  const auto dot = imagefile.rfind('.');
  // The dot must come after the last slash: "/a/pic.jpg" gives "/a/pic", but "/a.b/pic" and "pic"
  // stay whole.
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? imagefile : imagefile.substr(0, dot);
}

struct Loaded {
  Sidecar sidecar;
  std::string packet;
};

Loaded load(const std::string& imagefile) {
  Loaded loaded;
  Sidecar& sidecar = loaded.sidecar;
  sidecar.path = existingsidecar(imagefile);
  if (sidecar.path.empty()) return loaded;
  // A file that vanished between existingsidecar and this read is treated as no sidecar at all.
  FileData file = readwholefile(sidecar.path, maxsidecarbytes);
  if (!file.exists) {
    sidecar.path.clear();
    return loaded;
  }
  // A read problem marks the sidecar damaged with its first problem, and the packet stays empty.
  if (!file.problems.empty()) {
    sidecar.state = SidecarState::damaged;
    sidecar.problem = file.problems.front();
    return loaded;
  }
  XmpRead read = readxmp(file.data);
  sidecar.state = read.ok ? SidecarState::read : SidecarState::damaged;
  sidecar.marks = std::move(read.marks);
  if (!read.ok) sidecar.problem = damaged(sidecar.path, read.reason);
  // The raw text is kept so that writexmp edits this packet and does not start a new one.
  loaded.packet = std::move(file.data);
  return loaded;
}

}  // namespace

std::string sidecarname(const std::string& imagefile) { return imagefile + ".xmp"; }

std::string shortsidecarname(const std::string& imagefile) { return stem(imagefile) + ".xmp"; }

std::string existingsidecar(const std::string& imagefile) {
  // The long name is tried first, so when both files exist NAME.EXT.xmp wins.
  for (const std::string& name : {sidecarname(imagefile), shortsidecarname(imagefile)})
    if (exists(name)) return name;
  return "";
}

Sidecar readsidecar(const std::string& imagefile) { return load(imagefile).sidecar; }

SidecarUpdate updatesidecar(const std::string& imagefile, const std::function<void(Marks&)>& change) {
  Loaded loaded = load(imagefile);
  const Sidecar& sidecar = loaded.sidecar;
  if (sidecar.state == SidecarState::damaged) return {false, {}, {sidecar.problem}};
  Marks marks = sidecar.marks;
  change(marks);
  // An unchanged result reports success and creates no file, even when there is no sidecar yet.
  if (marks == sidecar.marks) return {true, marks, {}};
  // A new sidecar takes the long name, while an existing NAME.xmp is written in place.
  const std::string path = sidecar.path.empty() ? sidecarname(imagefile) : sidecar.path;
  const std::optional<std::string> packet = writexmp(loaded.packet, sidecar.marks, marks);
  // Any refusal by writexmp, including marks that would not read back, is reported as "is not
  // XMP".
  if (!packet) return {false, sidecar.marks, {damaged(path, "is not XMP")}};
  WriteOptions options;
  options.noun = "sidecar";
  options.kept = " The picture's tags and stars were not changed.";
  Problems problems = writefileatomic(path, *packet, options);
  const bool done = problems.empty();
  // On a failed write the returned marks are the ones still on disk.
  return {done, done ? marks : sidecar.marks, std::move(problems)};
}

Problems copysidecar(const std::string& sourceimage, const std::string& destimage) {
  const std::string source = existingsidecar(sourceimage);
  if (source.empty()) return {};
  FileData file = readwholefile(source, maxsidecarbytes);
  if (!file.problems.empty()) return file.problems;
  if (!file.exists) return {};
  WriteOptions options;
  options.noun = "sidecar";
  // The copy always gets the long name, even when the source used NAME.xmp.
  return writefileatomic(sidecarname(destimage), file.data, options);
}

bool firsttelling(const std::string& path) {
  static std::mutex lock;
  static std::set<std::string> told;
  const std::lock_guard guard(lock);
  // insert reports true only for a path not yet in the set.
  return told.insert(path).second;
}

}  // namespace fotivo
