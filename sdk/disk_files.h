// The files of a camera that is a folder on disk (libgphoto2's "Directory Browse" camera on
// a card or a phone mounted as mass storage) that libgphoto2 does not list: it lists only
// the formats it knows, which leaves out HEIC, AVIF and WebP pictures. These are read from
// the folder itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/real_camera.h"

namespace tqsdk {

// The names of the regular files in `folder`, in any order.
std::vector<std::string> disk_files(const std::string& folder);

int16_t disk_info(const std::string& file, RemoteInfo& info);
// The file's first `size` bytes (fewer when it is shorter), or the whole file with SIZE_MAX.
// room: memory that the read takes over when nothing else holds it, so that a file of many
// megabytes does not fault in fresh pages; it is left holding the memory read into.
int16_t disk_read(const std::string& file, size_t size, Bytes& data,
                  std::shared_ptr<std::vector<uint8_t>>* room = nullptr);
// Up to `size` bytes of the file from byte `offset` on; `got` is fewer only at its end.
int16_t disk_read_at(const std::string& file, uint64_t offset, uint8_t* into, size_t size, size_t& got);
int16_t disk_remove(const std::string& file);

}  // namespace tqsdk
