// Copying a file's bytes through the kernel, without passing them through the program.
#pragma once

#include <string>

namespace fotivo {

// Copies the bytes of source into dest, created with source's permissions or emptied: a
// reflink where the file system shares blocks between files, else copy_file_range, else
// reads and writes; then flushes dest to the disk. Returns "" or the reason of the failure; a failed copy leaves dest
// incomplete for the caller to remove.
std::string copyfilebytes(const std::string& source, const std::string& dest);

}  // namespace fotivo
