// A real camera reached through libgphoto2: one connection per open session, the list
// of its pictures taken at opening, and the file operations the SDK needs.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _Camera Camera;
typedef struct _GPContext GPContext;

namespace tqsdk {

struct RemoteFile {
  std::string folder, name;
  // A file of a camera that is a folder on disk which libgphoto2 does not list: it is
  // read from the disk.
  bool ondisk = false;
  bool operator==(const RemoteFile&) const = default;
};

// Bytes from the camera, kept alive by their owner.
struct Bytes {
  std::shared_ptr<const void> owner;
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// What libgphoto2 says of one file.
struct RemoteInfo {
  uint64_t size = 0;
  std::time_t mtime = 0;
};

class RealCamera {
 public:
  // Opens `model` on `port` (libgphoto2's names), or with both empty the first camera
  // that libgphoto2 detects. Answers an SDK code.
  static int16_t open(const std::string& model, const std::string& port, std::unique_ptr<RealCamera>& opened);
  ~RealCamera();
  RealCamera(const RealCamera&) = delete;
  RealCamera& operator=(const RealCamera&) = delete;

  // Every picture file in every folder, folders and then names in order; numbers count from 1.
  const std::vector<RemoteFile>& pictures() const { return pictures_; }
  // The other files, in the same order: videos and whatever else the camera holds, which it
  // keeps and never hands over as pictures.
  const std::vector<RemoteFile>& others() const { return others_; }
  const std::string& model() const { return model_; }
  bool can_capture() const { return capture_; }
  bool can_preview() const { return preview_; }
  bool has_previews() const { return filepreviews_; }

  int16_t info(const RemoteFile& file, RemoteInfo& info);
  // The whole file, or the camera's preview of it. The last whole file is kept, since the
  // host asks for a picture's information and then for the picture.
  int16_t fetch(const RemoteFile& file, bool preview, Bytes& data);
  // At least the file's first `size` bytes (fewer when it is shorter); the whole file from
  // a camera that sends only whole files.
  int16_t fetch_head(const RemoteFile& file, size_t size, Bytes& data);
  // The JPEG last made of a picture that is not one, kept for the host's second ask with
  // the room it learnt it needs.
  struct MadeJpeg {
    RemoteFile file;
    int quality = 0;
    std::vector<uint8_t> bytes;
  };
  MadeJpeg& made_jpeg() { return madejpeg_; }
  // Up to `size` bytes of the file from byte `offset` on, read straight into `into`: `got`
  // is fewer than size only at the file's end. A camera whose driver sends only whole files
  // sends the file once, kept for the pieces after.
  int16_t read_at(const RemoteFile& file, uint64_t offset, uint8_t* into, size_t size, size_t& got);
  // Deletes picture `index` (from 0) on the camera and from the list.
  int16_t remove(size_t index);
  // Deletes other file `index` (from 0) on the camera and from its list.
  int16_t remove_other(size_t index);
  // Takes a picture; it joins the list as the last picture.
  int16_t capture();
  int16_t capture_preview(Bytes& jpeg);

  // The camera's clock and owner's name, where it has them.
  std::optional<std::time_t> clock();
  std::optional<std::string> owner();
  // Gives the camera the owner's name; false where it has none to set.
  bool set_owner(const std::string& name);

 private:
  RealCamera() = default;
  int16_t list_folder(const std::string& folder, int depth);
  // At most `size` bytes of a file of a folder served as a camera, read where it lies: its
  // driver sends a file only whole, in small pieces each appended to the last, so that a picture
  // of several megabytes is copied again and again as it grows. nullopt for a camera that is
  // no folder, and for a file its driver lists that the folder does not give (the driver reads
  // it then).
  std::optional<int16_t> read_in_folder(const RemoteFile& file, size_t size, Bytes& data);
  std::string disk_path(const RemoteFile& file) const;
  int16_t remove_file(std::vector<RemoteFile>& list, size_t index);
  // Reads or sets one setting of the camera by libgphoto2's name for it.
  template <class Use>
  bool with_setting(const char* name, int type, Use&& use);

  ::Camera* camera_ = nullptr;
  GPContext* context_ = nullptr;
  std::string model_;
  std::string disk_;  // the folder of a camera on libgphoto2's "disk:" port; empty for others
  std::vector<RemoteFile> pictures_, others_;
  bool capture_ = false, preview_ = false, filepreviews_ = false, partial_ = true;
  RemoteFile lastfile_;
  Bytes last_;
  std::shared_ptr<std::vector<uint8_t>> room_;  // the memory of whole files read from a folder
  MadeJpeg madejpeg_;
};

// SDK code for a libgphoto2 result.
int16_t code_of_gphoto2(int result);

}  // namespace tqsdk
