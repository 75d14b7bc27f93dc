// A private directory for the fuzz targets that go through the readers' own file handling:
// each input is written there as the file the reader looks for, and everything the reader
// left beside it (copies of damaged files) is removed before the next input.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fotivo::fuzz {

class FuzzDir {
 public:
  FuzzDir() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "fotivo-fuzz-XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) abort();
    path_ = pattern;
  }
  ~FuzzDir() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }

  const std::string& path() const { return path_; }

  // Empties the directory and writes data as name; returns the file's path.
  std::string put(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
      std::error_code ignored;
      std::filesystem::remove_all(it->path(), ignored);
    }
    const std::string file = path_ + "/" + name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return file;
  }

 private:
  std::string path_;
};

// Whether a field a reader gave is of bounded size and free of the control characters that no
// text of the program holds (tabs and line breaks inside quotes are the file's own).
inline bool cleanfield(const std::string& text, std::size_t maxfield) {
  if (text.size() > maxfield) return false;
  for (char c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return false;
  return true;
}

// Ends the run as a finding: libFuzzer keeps the input that broke the rule.
inline void require(bool rule) {
  if (!rule) abort();
}

}  // namespace fotivo::fuzz
