// A file read back from the disk itself and compared with what was written to it, before the
// only other copy (a camera's) is given up.
#pragma once

#include <string>
#include <string_view>

#include "library/fingerprints.h"

namespace fotivo {

// 0 when the file at path holds exactly data, read past the page cache (its pages are dropped
// first, so that what the disk kept is read, not what was handed to it); EBADMSG when it holds
// other bytes or another size; the error number when it cannot be read.
int readback(const std::string& path, std::string_view data);
// The same for a file too large to hold, by its size and SHA-256.
int readback(const std::string& path, const Fingerprint& print);

}  // namespace fotivo
