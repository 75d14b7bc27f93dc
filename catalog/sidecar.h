// The XMP sidecar beside a picture file: NAME.EXT.xmp, or NAME.xmp as some programs name it.
// A sidecar is written whole and atomically, from the file as it is on disk at that moment, so
// that what another program changed meanwhile is kept. A sidecar that cannot be read is never
// written over: the picture goes on without its marks.
#pragma once

#include <functional>
#include <string>

#include "catalog/marks.h"
#include "library/problems.h"

namespace fotivo {

// NAME.EXT.xmp for the picture file NAME.EXT; NAME.xmp.
std::string sidecarname(const std::string& imagefile);
std::string shortsidecarname(const std::string& imagefile);
// The sidecar the picture has: NAME.EXT.xmp when there, else NAME.xmp when there, else "".
std::string existingsidecar(const std::string& imagefile);

enum class SidecarState { missing, read, damaged };

struct Sidecar {
  SidecarState state = SidecarState::missing;
  std::string path;  // the file read, "" when missing
  Marks marks;
  FileProblem problem;  // why a damaged sidecar was not read
};

Sidecar readsidecar(const std::string& imagefile);

struct SidecarUpdate {
  bool done = false;
  Marks marks;  // as the sidecar holds them now
  Problems problems;
};

// Reads the sidecar as it is now, applies change to its marks and writes it back; a change
// that alters nothing writes nothing. Refused, leaving the file untouched, when the sidecar is
// damaged or the folder cannot be written.
SidecarUpdate updatesidecar(const std::string& imagefile, const std::function<void(Marks&)>& change);

// Carries the sidecar of a picture to a copy of it: the bytes of source's sidecar become
// dest's NAME.EXT.xmp. A source without one gives nothing.
Problems copysidecar(const std::string& sourceimage, const std::string& destimage);
// True the first time a path is asked in this run: a damaged sidecar is told once.
bool firsttelling(const std::string& path);

}  // namespace fotivo
