// Picture files on disk as the source of a batch: files the user chose, or every picture of a
// folder and its sub-folders.
#pragma once

#include <string>
#include <vector>

#include "import/batch_source.h"

namespace fotivo {

class FileSource : public BatchSource {
 public:
  explicit FileSource(std::vector<std::string> paths) : paths_(std::move(paths)) {}

  int count() const override { return int(paths_.size()); }
  std::string label(int i) const override;
  std::string origin(int) override { return {}; }
  Fetched fetch(int i, std::string spare) override;
  std::string filename(int i) const override { return label(i); }
  // The file's name without its extension, cut to 8 characters.
  std::string picturename(int i) const override;

 private:
  std::vector<std::string> paths_;
};

// The picture files under folder, in its sub-folders too, in the order the pictures were
// taken (their Exif date, else the file's time). A picture file is one whose extension names
// a format the program reads; hidden files and the program's own files are left out.
std::vector<std::string> folderpictures(const std::string& folder);

}  // namespace fotivo
