// Picture and video files on disk as the source of a batch: files the user chose, or every
// picture and video of a folder and its sub-folders. A video is copied in pieces.
#pragma once

#include <string>
#include <vector>

#include "import/batch_source.h"

namespace fotivo {

// A live picture's still (HEIC or JPEG) and its motion (a MOV of the same name in the same
// folder that carries the same content identifier) go in as one picture, the MOV beside it.
class FileSource : public BatchSource {
 public:
  explicit FileSource(std::vector<std::string> paths);

  int count() const override { return int(paths_.size()); }
  std::string label(int i) const override;
  std::string origin(int) override { return {}; }
  Fetched fetch(int i, std::string spare) override;
  std::string filename(int i) const override { return label(i); }
  // The file's name without its extension, cut to 8 characters.
  std::string picturename(int i) const override;

 private:
  std::vector<std::string> paths_;
  std::vector<std::string> motions_;  // of each path, its motion; "" for none
  std::vector<bool> companions_;      // whether each path is another's motion
};

// The picture and video files under folder, in its sub-folders too, in the order they were
// taken (their Exif date or a video's creation time, else the file's time). A picture file
// is one whose extension names a format the program reads, a video file one whose extension
// names a video; hidden files and the program's own files are left out.
std::vector<std::string> folderpictures(const std::string& folder);

}  // namespace fotivo
