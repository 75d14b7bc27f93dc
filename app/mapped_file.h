// A file's bytes, mapped for reading.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace fotivo {

class MappedFile {
 public:
  // With whole, every page is read at once (for decoding it all); otherwise pages are read
  // as they are looked at (for a file's head).
  explicit MappedFile(const QString& path, bool whole = true);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  // Null, with size 0, when the file cannot be read or is empty.
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace fotivo
