/*
 * Drives one camera through libgphoto2. `open` finds the camera or takes the given model and port,
 * picks its driver, initialises it, records what it can do, and lists every folder once into
 * `pictures_` and `others_`. Whole files, file heads and byte ranges come from the folder on disk
 * when the port is "disk:". Otherwise they come through partial driver reads, falling back to
 * whole-file fetches; the last whole file stays in `last_` and `lastfile_`. Deleting a file clears
 * that cache and the made JPEG. Settings go through `with_setting`, and every libgphoto2 result
 * becomes an SDK code through `code_of_gphoto2`.
 */
#include "sdk/real_camera.h"

#include <gphoto2/gphoto2.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "pictures/kinds.h"
#include "sdk/codes.h"
#include "sdk/disk_files.h"

namespace tqsdk {
namespace {

// Folders deeper than this are not searched for pictures.
constexpr int deepest_folder = 8;

// Frees what a libgphoto2 call hands back, on every path.
struct ListHolder {
  CameraList* list = nullptr;
  // A failed `gp_list_new` leaves `list` null, so callers check it before any use.
  ListHolder() { gp_list_new(&list); }
  ~ListHolder() { gp_list_free(list); }
};
struct FileHolder {
  CameraFile* file = nullptr;
  FileHolder() { gp_file_new(&file); }
  ~FileHolder() { gp_file_unref(file); }
};

// Entries whose name cannot be read, or is null, are skipped. Sorting compares bytes, so
// "IMG_10.JPG" comes before "IMG_9.JPG".
std::vector<std::string> names_of(CameraList* list) {
  std::vector<std::string> names;
  const int count = gp_list_count(list);
  for (int i = 0; i < count; ++i) {
    const char* name = nullptr;
    if (gp_list_get_name(list, i, &name) == GP_OK && name != nullptr) names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string joined(const std::string& folder, const std::string& name) {
  // Avoids a doubled slash at the root: "/" and "DCIM" give "/DCIM", while "/DCIM" and "100" give
  // "/DCIM/100".
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The file's data, owned by the file itself.
int16_t bytes_of(CameraFile* file, Bytes& data) {
  const char* bytes = nullptr;
  unsigned long size = 0;
  if (const int result = gp_file_get_data_and_size(file, &bytes, &size); result != GP_OK) return code_of_gphoto2(result);
  // `data` points inside the CameraFile, so an extra reference is taken and released only by the
  // owner's deleter. The bytes then outlive the FileHolder, which drops its own reference when the
  // caller returns.
  gp_file_ref(file);
  data.owner = std::shared_ptr<const void>(file, [](const void* held) {
    gp_file_unref(static_cast<CameraFile*>(const_cast<void*>(held)));
  });
  data.data = reinterpret_cast<const uint8_t*>(bytes);
  data.size = size;
  return NoErr;
}

// The model and port of the first camera libgphoto2 detects.
int16_t detect(GPContext* context, std::string& model, std::string& port) {
  ListHolder found;
  if (found.list == nullptr) return MallocError;
  const int result = gp_camera_autodetect(found.list, context);
  // Only negative results are failures; a success that lists no camera still ends as
  // CameraNotConnected below.
  if (result < GP_OK) return code_of_gphoto2(result);
  const char *name = nullptr, *value = nullptr;
  if (gp_list_count(found.list) < 1 || gp_list_get_name(found.list, 0, &name) != GP_OK ||
      gp_list_get_value(found.list, 0, &value) != GP_OK)
    return CameraNotConnected;
  model = name;
  port = value;
  return NoErr;
}

// Chooses the driver and the port of `camera` by their names.
int16_t choose(::Camera* camera, const std::string& model, const std::string& port, CameraAbilities& abilities) {
  CameraAbilitiesList* drivers = nullptr;
  GPPortInfoList* ports = nullptr;
  // Stays CameraNotConnected unless every load, lookup and set succeeds. A model or port the lists
  // do not know gives a negative index and so this code.
  int16_t code = CameraNotConnected;
  if (gp_abilities_list_new(&drivers) == GP_OK && gp_abilities_list_load(drivers, nullptr) == GP_OK &&
      gp_port_info_list_new(&ports) == GP_OK && gp_port_info_list_load(ports) >= GP_OK) {
    const int driver = gp_abilities_list_lookup_model(drivers, model.c_str());
    const int at = gp_port_info_list_lookup_path(ports, port.c_str());
    GPPortInfo portinfo;
    if (driver >= 0 && at >= 0 && gp_abilities_list_get_abilities(drivers, driver, &abilities) == GP_OK &&
        gp_port_info_list_get_info(ports, at, &portinfo) == GP_OK &&
        gp_camera_set_abilities(camera, abilities) == GP_OK && gp_camera_set_port_info(camera, portinfo) == GP_OK)
      code = NoErr;
  }
  // Both lists are freed on every path, including when only the first was created.
  if (ports != nullptr) gp_port_info_list_free(ports);
  if (drivers != nullptr) gp_abilities_list_free(drivers);
  return code;
}

}  // namespace

int16_t code_of_gphoto2(int result) {
  switch (result) {
    case GP_OK: return NoErr;
    case GP_ERROR_NO_MEMORY: return MallocError;
    case GP_ERROR_NOT_SUPPORTED: return CameraFunctionNotSupported;
    case GP_ERROR_CORRUPTED_DATA: return ImageProcessError;
    case GP_ERROR_BAD_PARAMETERS: return BadArgError;
    case GP_ERROR_NO_SPACE: return MemoryFullError;
    // Held by another program.
    case GP_ERROR_CAMERA_BUSY:
    case GP_ERROR_IO_USB_CLAIM:
    case GP_ERROR_IO_LOCK: return ReOpenError;
    // The camera or what it held is gone: unplugged, switched off, its card taken out.
    case GP_ERROR_IO:
    case GP_ERROR_IO_INIT:
    case GP_ERROR_IO_READ:
    case GP_ERROR_IO_WRITE:
    case GP_ERROR_TIMEOUT:
    case GP_ERROR_IO_USB_FIND:
    case GP_ERROR_MODEL_NOT_FOUND:
    case GP_ERROR_UNKNOWN_PORT:
    case GP_ERROR_DIRECTORY_NOT_FOUND:
    case GP_ERROR_FILE_NOT_FOUND:
    case GP_ERROR_OS_FAILURE: return CameraNotConnected;
    // Any result not matched above, including unknown ones, becomes CommunicationError.
    default: return CommunicationError;
  }
}

int16_t RealCamera::open(const std::string& model, const std::string& port, std::unique_ptr<RealCamera>& opened) {
  // Held in a unique_ptr so that each early return destroys the half-built camera, and its
  // destructor releases whatever was created.
  std::unique_ptr<RealCamera> real(new RealCamera);
  real->context_ = gp_context_new();
  if (real->context_ == nullptr || gp_camera_new(&real->camera_) != GP_OK) return MallocError;
  std::string name = model, path = port;
  // An empty model means autodetect, which fills both model and port; a given model is used with
  // the port exactly as passed.
  if (name.empty())
    if (const int16_t code = detect(real->context_, name, path); code != NoErr) return code;
  CameraAbilities abilities;
  if (const int16_t code = choose(real->camera_, name, path, abilities); code != NoErr) return code;
  if (const int result = gp_camera_init(real->camera_, real->context_); result != GP_OK)
    return code_of_gphoto2(result);
  real->model_ = name;
  // For example, "disk:/media/card" gives `disk_` = "/media/card".
  if (path.rfind("disk:", 0) == 0) real->disk_ = path.substr(5);
  real->capture_ = (abilities.operations & GP_OPERATION_CAPTURE_IMAGE) != 0;
  real->preview_ = (abilities.operations & GP_OPERATION_CAPTURE_PREVIEW) != 0;
  real->filepreviews_ = (abilities.file_operations & GP_FILE_OPERATION_PREVIEW) != 0;
  // The full listing is done once here; a listing failure fails the whole open. Later numbering
  // changes only through capture and remove.
  if (const int16_t code = real->list_folder("/", 0); code != NoErr) return code;
  opened = std::move(real);
  return NoErr;
}

RealCamera::~RealCamera() {
  if (camera_ != nullptr) {
    // `camera_` is null only when gp_camera_new failed; exit is called before the last unref.
    gp_camera_exit(camera_, context_);
    gp_camera_unref(camera_);
  }
  if (context_ != nullptr) gp_context_unref(context_);
}

int16_t RealCamera::list_folder(const std::string& folder, int depth) {
  ListHolder files, folders;
  if (files.list == nullptr || folders.list == nullptr) return MallocError;
  // A folder's own files are listed before its subfolders, so its pictures precede theirs.
  if (const int result = gp_camera_folder_list_files(camera_, folder.c_str(), files.list, context_); result < GP_OK)
    return code_of_gphoto2(result);
  std::vector<RemoteFile> found;
  for (const std::string& name : names_of(files.list)) found.push_back({folder, name});
  // On a "disk:" camera, files present on disk that the driver did not list join as `ondisk`; a
  // name the driver already listed is not added twice.
  if (!disk_.empty())
    for (const std::string& name : disk_files(disk_path({folder, ""})))
      if (std::none_of(found.begin(), found.end(), [&](const RemoteFile& f) { return !f.ondisk && f.name == name; }))
        found.push_back({folder, name, true});
  std::sort(found.begin(), found.end(), [](const RemoteFile& a, const RemoteFile& b) { return a.name < b.name; });
  // Hidden files (another system's leftovers beside each picture) are no one's pictures.
  for (const RemoteFile& file : found)
    if (!file.name.starts_with('.')) (pictures::is_picture_name(file.name) ? pictures_ : others_).push_back(file);
  // The root is depth 0. A folder at depth 8 still has its files listed, but its subfolders are
  // not searched.
  if (depth >= deepest_folder) return NoErr;
  if (const int result = gp_camera_folder_list_folders(camera_, folder.c_str(), folders.list, context_);
      result < GP_OK)
    return code_of_gphoto2(result);
  for (const std::string& name : names_of(folders.list))
    if (const int16_t code = list_folder(joined(folder, name), depth + 1); code != NoErr) return code;
  return NoErr;
}

std::string RealCamera::disk_path(const RemoteFile& file) const {
  // For example, `disk_` "/media/card", folder "/DCIM" and name "A.JPG" give
  // "/media/card/DCIM/A.JPG".
  return disk_ + joined(file.folder, file.name);
}

int16_t RealCamera::info(const RemoteFile& file, RemoteInfo& info) {
  if (file.ondisk) return disk_info(disk_path(file), info);
  CameraFileInfo got;
  // Zeroed so that the `fields` mask reads as empty wherever the driver sets nothing.
  std::memset(&got, 0, sizeof got);
  if (const int result = gp_camera_file_get_info(camera_, file.folder.c_str(), file.name.c_str(), &got, context_);
      result != GP_OK)
    return code_of_gphoto2(result);
  if (!(got.file.fields & GP_FILE_INFO_SIZE)) return CommunicationError;
  info.size = got.file.size;
  // A missing modification time gives 0 rather than failing; a missing size fails above.
  info.mtime = got.file.fields & GP_FILE_INFO_MTIME ? got.file.mtime : 0;
  return NoErr;
}

int16_t RealCamera::fetch(const RemoteFile& file, bool preview, Bytes& data) {
  // A whole-file request for the file just fetched is answered from the shared bytes without
  // asking the camera. Previews are never cached and do not clear the cache.
  const bool kept = last_.owner && lastfile_ == file;
  if (!preview && kept) {
    data = last_;
    return NoErr;
  }
  if (file.ondisk && preview) return CameraFunctionNotSupported;
  // The file kept before is given up, so that its memory takes the next one.
  if (!preview) last_ = {};
  // Only whole files are read from the disk folder; SIZE_MAX asks for the whole file. A nullopt
  // result falls through to the driver.
  if (const std::optional<int16_t> code = preview ? std::nullopt : read_in_folder(file, SIZE_MAX, data)) {
    if (*code == NoErr) {
      lastfile_ = file;
      last_ = data;
    }
    return *code;
  }
  FileHolder got;
  if (got.file == nullptr) return MallocError;
  if (const int result = gp_camera_file_get(camera_, file.folder.c_str(), file.name.c_str(),
                                            preview ? GP_FILE_TYPE_PREVIEW : GP_FILE_TYPE_NORMAL, got.file, context_);
      result != GP_OK)
    return code_of_gphoto2(result);
  if (const int16_t code = bytes_of(got.file, data); code != NoErr) return code;
  if (!preview) {
    lastfile_ = file;
    last_ = data;
  }
  return NoErr;
}

int16_t RealCamera::fetch_head(const RemoteFile& file, size_t size, Bytes& data) {
  const bool kept = last_.owner && lastfile_ == file;
  // A cached whole file already holds the head, so it is returned whole.
  if (kept) return fetch(file, false, data);
  if (const std::optional<int16_t> code = read_in_folder(file, size, data)) return *code;
  // Once a driver has answered "not supported", `partial_` stays false for the session and every
  // head is a whole fetch.
  if (!partial_) return fetch(file, false, data);
  auto head = std::make_shared<std::vector<uint8_t>>(size);
  uint64_t read = size;
  const int result = gp_camera_file_read(camera_, file.folder.c_str(), file.name.c_str(), GP_FILE_TYPE_NORMAL, 0,
                                         reinterpret_cast<char*>(head->data()), &read, context_);
  // A driver that cannot read part of a file sends it whole.
  if (result == GP_ERROR_NOT_SUPPORTED) {
    partial_ = false;
    return fetch(file, false, data);
  }
  if (result != GP_OK) return code_of_gphoto2(result);
  // The vector keeps `size` bytes of room, but `data.size` is only what was read, capped at
  // `size`. The shared_ptr keeps the vector alive.
  data = {head, head->data(), size_t(std::min<uint64_t>(read, size))};
  return NoErr;
}

std::optional<int16_t> RealCamera::read_in_folder(const RemoteFile& file, size_t size, Bytes& data) {
  // With no disk folder, nothing is read here. A driver-listed file the folder cannot give also
  // yields nullopt, while an `ondisk` file always returns the disk result.
  if (!file.ondisk && disk_.empty()) return std::nullopt;
  // `room_` is reused only for whole-file reads.
  const int16_t code = disk_read(disk_path(file), size, data, size == SIZE_MAX ? &room_ : nullptr);
  if (code != NoErr && !file.ondisk) return std::nullopt;
  return code;
}

int16_t RealCamera::read_at(const RemoteFile& file, uint64_t offset, uint8_t* into, size_t size, size_t& got) {
  got = 0;
  if (file.ondisk || !disk_.empty()) {
    const int16_t code = disk_read_at(disk_path(file), offset, into, size, got);
    // An `ondisk` file has no driver copy, so its disk result is final even on failure.
    if (code == NoErr || file.ondisk) return code;
  }
  if (partial_) {
    uint64_t read = size;
    const int result = gp_camera_file_read(camera_, file.folder.c_str(), file.name.c_str(), GP_FILE_TYPE_NORMAL,
                                           offset, reinterpret_cast<char*>(into), &read, context_);
    if (result == GP_OK) {
      got = size_t(std::min<uint64_t>(read, size));
      return NoErr;
    }
    if (result != GP_ERROR_NOT_SUPPORTED) return code_of_gphoto2(result);
    // The driver cannot read ranges, so later reads skip straight to whole fetches.
    partial_ = false;
  }
  Bytes whole;
  // The whole file lands in `last_`, so further pieces of the same file are copied from memory. An
  // offset at or past the end gives `got` 0 with NoErr.
  if (const int16_t code = fetch(file, false, whole); code != NoErr) return code;
  if (offset < whole.size) {
    got = size_t(std::min<uint64_t>(whole.size - offset, size));
    std::memcpy(into, whole.data + offset, got);
  }
  return NoErr;
}

int16_t RealCamera::remove(size_t index) { return remove_file(pictures_, index); }

int16_t RealCamera::remove_other(size_t index) { return remove_file(others_, index); }

int16_t RealCamera::remove_file(std::vector<RemoteFile>& list, size_t index) {
  // `at` throws std::out_of_range for an index past the end.
  const RemoteFile& file = list.at(index);
  if (file.ondisk) {
    if (const int16_t code = disk_remove(disk_path(file)); code != NoErr) return code;
  } else if (const int result = gp_camera_file_delete(camera_, file.folder.c_str(), file.name.c_str(), context_);
             result != GP_OK) {
    return code_of_gphoto2(result);
  }
  // Both caches are dropped, so no bytes or JPEG of the deleted file are handed out later.
  last_ = {};
  madejpeg_ = {};
  list.erase(list.begin() + std::ptrdiff_t(index));
  return NoErr;
}

int16_t RealCamera::capture() {
  if (!capture_) return CameraFunctionNotSupported;
  CameraFilePath taken;
  std::memset(&taken, 0, sizeof taken);
  if (const int result = gp_camera_capture(camera_, GP_CAPTURE_IMAGE, &taken, context_); result != GP_OK)
    return code_of_gphoto2(result);
  // Appended unsorted, so the new picture is always the last number.
  pictures_.push_back({taken.folder, taken.name});
  return NoErr;
}

int16_t RealCamera::capture_preview(Bytes& jpeg) {
  if (!preview_) return CameraFunctionNotSupported;
  FileHolder got;
  if (got.file == nullptr) return MallocError;
  if (const int result = gp_camera_capture_preview(camera_, got.file, context_); result != GP_OK)
    return code_of_gphoto2(result);
  return bytes_of(got.file, jpeg);
}

template <class Use>
bool RealCamera::with_setting(const char* name, int type, Use&& use) {
  CameraWidget* widget = nullptr;
  if (gp_camera_get_single_config(camera_, name, &widget, context_) != GP_OK) return false;
  CameraWidgetType found;
  // `use` runs only when the widget exists and has the expected type; the widget is freed on every
  // path once obtained.
  const bool done = gp_widget_get_type(widget, &found) == GP_OK && found == type && use(widget);
  gp_widget_free(widget);
  return done;
}

std::optional<std::time_t> RealCamera::clock() {
  int when = 0;
  if (!with_setting("datetime", GP_WIDGET_DATE, [&](CameraWidget* widget) {
        // A zero or negative time counts as no clock.
        return gp_widget_get_value(widget, &when) == GP_OK && when > 0;
      }))
    return std::nullopt;
  return std::time_t(when);
}

std::optional<std::string> RealCamera::owner() {
  std::string name;
  if (!with_setting("ownername", GP_WIDGET_TEXT, [&](CameraWidget* widget) {
        const char* text = nullptr;
        if (gp_widget_get_value(widget, &text) != GP_OK || text == nullptr) return false;
        name = text;
        return true;
      }))
    return std::nullopt;
  return name;
}

bool RealCamera::set_owner(const std::string& name) {
  return with_setting("ownername", GP_WIDGET_TEXT, [&](CameraWidget* widget) {
    return gp_widget_set_value(widget, name.c_str()) == GP_OK &&
           gp_camera_set_single_config(camera_, "ownername", widget, context_) == GP_OK;
  });
}

}  // namespace tqsdk
