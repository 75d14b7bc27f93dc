// The 35 functions of the camera SDK.
#include <new>

#include "tqsdk32.h"

#include "sdk/albums.h"
#include "sdk/backend.h"
#include "sdk/codes.h"
#include "sdk/pictures.h"
#include "sdk/preview.h"
#include "sdk/record_access.h"
#include "sdk/session.h"
#include "sdk/settings.h"

namespace {
using namespace tqsdk;

// No exception leaves the library: running out of memory is MallocError, anything else
// the system's failure.
template <class Work>
int16_t guarded(Work&& work) noexcept {
  // The try covers all of `work`. A std::bad_alloc from any allocation inside it becomes
  // MallocError, and every other exception becomes SystemError, so no exception crosses the C
  // boundary.
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return MallocError;
  } catch (...) {
    return SystemError;
  }
}

// Runs an operation on an open camera.
template <class Work>
int16_t on_camera(const TQCameraRec* cam, Work&& work) {
  // The null checks come first and throw nothing, so a missing record or driver answers
  // BadArgError before any session state is read.
  if (cam == nullptr || cam->driver == nullptr) return BadArgError;
  return guarded([&]() -> int16_t {
    Camera camera;
    // A Camera is rebuilt on every call from the session records held in the caller's TQCameraRec.
    // Any code other than NoErr from resume is returned unchanged, and `work` never runs.
    if (const int16_t code = resume(session_records(*cam), camera); code != NoErr) return code;
    return work(camera);
  });
}

// Runs an operation on the simulated camera's albums or internal memory; a real camera has none.
template <class Work>
int16_t on_card(const TQCameraRec* cam, Work&& work) {
  return on_camera(cam, [&](const Camera& camera) -> int16_t {
    // The albums flag is tested only after resume succeeds. A session that cannot be resumed
    // therefore answers resume's code rather than CameraFunctionNotSupported.
    if (!backend_of(camera).albums) return CameraFunctionNotSupported;
    return work(camera);
  });
}

// Runs an operation on pictures in the caller's memory, which needs only the driver.
template <class Work>
int16_t on_driver(const TQCameraRec* cam, Work&& work) {
  if (cam == nullptr || cam->driver == nullptr) return BadArgError;
  return guarded([&]() -> int16_t {
    Camera camera;
    // driver_session replaces resume here. The same records are read, and a failing code likewise
    // skips `work`.
    if (const int16_t code = driver_session(session_records(*cam), camera); code != NoErr) return code;
    return work(camera);
  });
}

// A 16-bit argument: only the low half of its slot counts.
int16_t low16(int32_t slot) { return int16_t(uint16_t(uint32_t(slot))); }

// Backends read and write the caller's records by byte offset through this view. A null `specific`
// stays null, because static_cast of a null pointer is null.
uint8_t* bytes(void* record) { return static_cast<uint8_t*>(record); }

// Describes a picture into the caller's records, which change only on success.
template <class Describe>
int16_t describe_into(TQPictInfoRec* info, Describe&& describe) {
  // The describer works on a local copy of the caller's record. If it fills part of that copy and
  // then fails, the partial changes are dropped.
  PictInfo described = pictinfo_in(*info);
  const int16_t code = describe(described);
  if (code == NoErr) pictinfo_out(described, *info);
  return code;
}

}  // namespace

extern "C" {

// The unnamed first parameter is never used. The record's three values are copied into a local
// array and handed to open_driver, and they are written back only on NoErr.
int16_t TQ_CALL TQOpenDriver(uintptr_t, TQDriverRec* driver) {
  if (driver == nullptr) return BadArgError;
  int32_t values[3];
  driver_values_in(*driver, values);
  const int16_t code = open_driver(driver->cameratype, values);
  if (code == NoErr) driver_values_out(values, *driver);
  return code;
}

int16_t TQ_CALL TQCloseDriver(TQDriverRec* driver) {
  if (driver == nullptr) return BadArgError;
  int32_t values[3];
  driver_values_in(*driver, values);
  // Same round trip as TQOpenDriver: on a failing close_driver the caller's record keeps its
  // earlier values.
  const int16_t code = close_driver(values);
  if (code == NoErr) driver_values_out(values, *driver);
  return code;
}

int16_t TQ_CALL TQOpenCamera(TQCameraRec* cam) {
  if (cam == nullptr || cam->driver == nullptr) return BadArgError;
  // This goes through guarded but not on_camera, because there is no session to resume before
  // open_camera has run.
  return guarded([&] {
    Camera camera;
    return open_camera(session_records(*cam), camera);
  });
}

int16_t TQ_CALL TQCloseCamera(TQCameraRec* cam) {
  if (cam == nullptr || cam->driver == nullptr) return BadArgError;
  // Closing works on the session records directly; no Camera is resumed first.
  return close_camera(session_records(*cam));
}

int16_t TQ_CALL TQResetCamera(TQCameraRec* cam) {
  return on_camera(cam, [&](const Camera& camera) { return reset_settings(camera); });
}

int16_t TQ_CALL TQGetStatus(TQCameraRec* cam, TQStatusRec* status, void* specific) {
  // Argument checks come before on_camera, so a null status answers BadArgError even when the
  // camera is not open.
  if (status == nullptr) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) {
    return backend_of(camera).read_status(camera, bytes(status), bytes(specific));
  });
}

int16_t TQ_CALL TQGetConfig(TQCameraRec* cam, TQConfigRec* config, void* specific) {
  // The text pointer inside the record must be set too, because config_text hands it to the
  // backend for reading or writing.
  if (config == nullptr || config->text == nullptr) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) {
    int16_t values[config_values];
    // The backend fills the local array of config_values entries; config_values_out copies it into
    // the record only on NoErr, so a failed read leaves the caller's values as they were.
    const int16_t code = backend_of(camera).read_config(camera, values, config_text(*config), bytes(specific));
    if (code == NoErr) config_values_out(values, *config);
    return code;
  });
}

int16_t TQ_CALL TQSetConfig(TQCameraRec* cam, TQConfigRec* config, void* specific) {
  if (config == nullptr || config->text == nullptr) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) {
    int16_t values[config_values];
    // The record's values are copied in before write_config, so the backend never writes into the
    // caller's record.
    config_values_in(*config, values);
    return backend_of(camera).write_config(camera, values, config_text(*config), bytes(specific));
  });
}

int16_t TQ_CALL TQGetImageProcessing(TQCameraRec* cam, TQImageProcRec* settings) {
  if (settings == nullptr) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) { return read_image_processing(camera, bytes(settings)); });
}

int16_t TQ_CALL TQSetImageProcessing(TQCameraRec* cam, TQImageProcRec* settings) {
  if (settings == nullptr) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) { return write_image_processing(camera, bytes(settings)); });
}

int16_t TQ_CALL TQGetOutputWindow(TQCameraRec* cam, TQOutputWindowRec* window) {
  if (window == nullptr) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) { return read_output_window(camera, bytes(window)); });
}

int16_t TQ_CALL TQSetOutputWindow(TQCameraRec* cam, TQOutputWindowRec* window) {
  if (window == nullptr) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) { return write_output_window(camera, bytes(window)); });
}

int16_t TQ_CALL TQTakePicture(TQCameraRec* cam, int32_t selector, int32_t flag, TQPictInfoRec* info, void* specific) {
  if (info == nullptr) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) {
    return describe_into(info, [&](PictInfo& described) {
      // `selector` and `flag` reach the backend as full 32-bit values; only arguments documented
      // as 16-bit go through low16.
      return backend_of(camera).take_picture(camera, selector, flag, described, bytes(specific));
    });
  });
}

int16_t TQ_CALL TQDeletePicture(TQCameraRec* cam, int32_t selector, int32_t selector2, int32_t number) {
  return on_camera(cam, [&](const Camera& camera) {
    // low16 keeps the low half of the slot: 0x00010005 becomes 5, and 0x0000FFFF becomes 0xFFFF,
    // which reads as -1 in int16_t.
    return backend_of(camera).delete_picture(camera, selector, low16(selector2), low16(number));
  });
}

int16_t TQ_CALL TQCopyMemToCard(TQCameraRec* cam, int32_t first, int32_t count) {
  // on_card answers CameraFunctionNotSupported when the backend has no albums, so this copy runs
  // only where albums exist.
  return on_card(cam, [&](const Camera& camera) { return copy_memory_to_card(camera, low16(first), low16(count)); });
}

int16_t TQ_CALL TQGetCameraPictInfo(TQCameraRec* cam, int32_t selector1, int32_t selector2, int32_t number, int32_t flag,
                            TQPictInfoRec* info, void* specific) {
  if (info == nullptr) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) {
    return describe_into(info, [&](PictInfo& described) {
      return backend_of(camera).pict_info(camera, selector1, low16(selector2), low16(number), flag, described,
                                         bytes(specific));
    });
  });
}

int16_t TQ_CALL TQGetNativePictInfo(TQCameraRec* cam, TQMemBlock* data, int32_t flag, TQPictInfoRec* info, void* specific) {
  // When buffer_of yields nothing for `data`, the call answers BadArgError before any session
  // work.
  const auto buffer = buffer_of(data);
  if (!buffer || info == nullptr) return BadArgError;
  return on_driver(cam, [&](const Camera& camera) {
    return describe_into(info, [&](PictInfo& described) {
      return native_pict_info(camera, *buffer, flag, described, bytes(specific));
    });
  });
}

int16_t TQ_CALL TQGetNativeCameraType(TQCameraRec* cam, TQMemBlock* data, int32_t* type) {
  const auto buffer = buffer_of(data);
  if (!buffer || type == nullptr) return BadArgError;
  // The camera goes unused, yet on_driver still requires a driver session. `*type` is written only
  // on NoErr.
  return on_driver(cam, [&](const Camera&) {
    int32_t found = 0;
    const int16_t code = native_camera_type(*buffer, found);
    if (code == NoErr) *type = found;
    return code;
  });
}

int16_t TQ_CALL TQGetCameraPicture(TQCameraRec* cam, int32_t selector1, int32_t selector2, TQPictInfoRec* info,
                           TQMemBlock* block1, TQMemBlock* block2, TQTransferExtra* extra) {
  const auto working = buffer_of(block1), bits = buffer_of(block2);
  // Both blocks must convert to buffers and `extra` must pass extra_valid; otherwise the call ends
  // with BadArgError before the camera is touched.
  if (info == nullptr || !working || !bits || !extra_valid(extra)) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) {
    // pictinfo_in passes a copy of the caller's record, so this call only reads `info` and never
    // writes it back.
    return backend_of(camera).picture(camera, selector1, low16(selector2), pictinfo_in(*info), *working, *bits);
  });
}

int16_t TQ_CALL TQGetNativePicture(TQCameraRec* cam, int32_t selector1, int32_t selector2, TQPictInfoRec* info,
                           TQMemBlock* block, TQTransferExtra* extra) {
  const auto out = buffer_of(block);
  if (info == nullptr || !out || !extra_valid(extra)) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) {
    return backend_of(camera).native_picture(camera, selector1, low16(selector2), pictinfo_in(*info), *out);
  });
}

int16_t TQ_CALL TQProcNativePicture(TQCameraRec* cam, TQPictInfoRec* info, TQMemBlock* block1, TQMemBlock* block2,
                            TQTransferExtra* extra) {
  const auto data = buffer_of(block1), bits = buffer_of(block2);
  if (info == nullptr || !data || !bits || !extra_valid(extra)) return BadArgError;
  // `info` is checked for null but is not passed to process_native.
  return on_driver(cam, [&](const Camera&) { return process_native(*data, *bits); });
}

int16_t TQ_CALL TQGetCameraPictureAsJPEG(TQCameraRec* cam, int32_t selector1, int32_t selector2, TQPictInfoRec* info,
                                 int32_t quality, int32_t* size, TQMemBlock* block1, TQMemBlock* block2,
                                 TQTransferExtra* extra) {
  const auto working = buffer_of(block1), jpeg = buffer_of(block2);
  if (info == nullptr || size == nullptr || !working || !jpeg || !extra_valid(extra)) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) {
    // jpegsize starts at 0, and `*size` is written only on NoErr or MemoryFullError; any other
    // code leaves the caller's value untouched.
    int32_t jpegsize = 0;
    const int16_t code =
        backend_of(camera).picture_as_jpeg(camera, selector1, low16(selector2), pictinfo_in(*info), quality, jpegsize,
                                           *working, *jpeg);
    // Too small a buffer learns the size it would need.
    if (code == NoErr || code == MemoryFullError) *size = jpegsize;
    return code;
  });
}

int16_t TQ_CALL TQProcNativePictureAsJPEG(TQCameraRec* cam, TQPictInfoRec* info, int32_t quality, int32_t* size,
                                  TQMemBlock* block1, TQMemBlock* block2, TQTransferExtra* extra) {
  const auto data = buffer_of(block1), jpeg = buffer_of(block2);
  if (info == nullptr || size == nullptr || !data || !jpeg || !extra_valid(extra)) return BadArgError;
  return on_driver(cam, [&](const Camera&) {
    int32_t jpegsize = 0;
    const int16_t code = process_native_as_jpeg(quality, jpegsize, *data, *jpeg);
    // Same rule as TQGetCameraPictureAsJPEG: `*size` changes only on NoErr or MemoryFullError.
    if (code == NoErr || code == MemoryFullError) *size = jpegsize;
    return code;
  });
}

int16_t TQ_CALL TQPreviewGetInfo(TQCameraRec* cam, TQPreviewInfoRec* record) {
  if (record == nullptr) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) { return preview_get_info(camera, bytes(record)); });
}

int16_t TQ_CALL TQPreviewGetPicture(TQCameraRec* cam, TQMemBlock* block1, TQMemBlock* block2, TQTransferExtra* extra) {
  const auto working = buffer_of(block1), bits = buffer_of(block2);
  // Unlike the picture transfers, the preview takes no TQPictInfoRec; it needs only the two blocks
  // and a valid `extra`.
  if (!working || !bits || !extra_valid(extra)) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) { return preview_get_picture(camera, *working, *bits); });
}

int16_t TQ_CALL TQPreviewStore(TQCameraRec* cam, int32_t selector, int32_t flag, TQPictInfoRec* info, void* specific) {
  if (info == nullptr) return BadArgError;
  return on_camera(cam, [&](const Camera& camera) {
    return describe_into(info, [&](PictInfo& described) {
      // As with TQTakePicture, the caller's record changes only when preview_store answers NoErr.
      return preview_store(camera, selector, flag, described, bytes(specific));
    });
  });
}

int16_t TQ_CALL TQPreviewErase(TQCameraRec* cam) {
  return on_camera(cam, [&](const Camera& camera) { return preview_erase(camera); });
}

int16_t TQ_CALL TQAlbumGetAvailable(TQCameraRec* cam, uintptr_t count) {
  // The album calls pass their uintptr_t arguments on unchanged and narrow only the album and
  // picture numbers with low16.
  return on_card(cam, [&](const Camera& camera) { return album_get_available(camera, count); });
}

int16_t TQ_CALL TQAlbumSetAvailable(TQCameraRec* cam, uintptr_t count) {
  return on_card(cam, [&](const Camera& camera) { return album_set_available(camera, count); });
}

int16_t TQ_CALL TQAlbumSetActive(TQCameraRec* cam, int32_t album) {
  return on_card(cam, [&](const Camera& camera) { return album_set_active(camera, low16(album)); });
}

int16_t TQ_CALL TQAlbumGetAllName(TQCameraRec* cam, uintptr_t buffer, uintptr_t size) {
  return on_card(cam, [&](const Camera& camera) { return album_get_all_name(camera, buffer, size); });
}

int16_t TQ_CALL TQAlbumErase(TQCameraRec* cam, uintptr_t mode, int32_t album) {
  return on_card(cam, [&](const Camera& camera) { return album_erase(camera, mode, low16(album)); });
}

int16_t TQ_CALL TQAlbumChangeName(TQCameraRec* cam, uintptr_t name, int32_t album, uintptr_t length) {
  return on_card(cam, [&](const Camera& camera) { return album_change_name(camera, name, low16(album), length); });
}

int16_t TQ_CALL TQAlbumGetPictureName(TQCameraRec* cam, uintptr_t buffer, int32_t number, uintptr_t size) {
  return on_card(cam,
                   [&](const Camera& camera) { return album_get_picture_name(camera, buffer, low16(number), size); });
}

int16_t TQ_CALL TQAlbumMoveImage(TQCameraRec* cam, uintptr_t selector, int32_t from, int32_t number, int32_t to) {
  return on_card(cam, [&](const Camera& camera) {
    // Each of `from`, `number` and `to` is narrowed separately, so a value above 0xFFFF in any of
    // them loses its high half.
    return album_move_image(camera, selector, low16(from), low16(number), low16(to));
  });
}

}  // extern "C"
