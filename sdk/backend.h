// The operations that reach the camera itself, one table for each kind of camera: the
// simulated camera on its card and a real camera through libgphoto2. Settings kept by
// the library and work on pictures in the caller's memory are the same for both.
#pragma once

#include <cstdint>

#include "sdk/camera.h"
#include "sdk/pictures.h"

namespace tqsdk {

struct Backend {
  int16_t (*read_status)(const Camera&, uint8_t* status, uint8_t* specific);
  int16_t (*read_config)(const Camera&, int16_t* values, uint8_t* text, uint8_t* specific);
  int16_t (*write_config)(const Camera&, const int16_t* values, const uint8_t* text, const uint8_t* specific);
  int16_t (*take_picture)(const Camera&, int32_t selector, int32_t flag, PictInfo&, uint8_t* specific);
  int16_t (*delete_picture)(const Camera&, int32_t selector1, int16_t selector2, int16_t number);
  int16_t (*pict_info)(const Camera&, int32_t selector1, int16_t selector2, int16_t number, int32_t flag, PictInfo&,
                       uint8_t* specific);
  int16_t (*picture)(const Camera&, int32_t selector1, int16_t selector2, const PictInfo&, Buffer working,
                     Buffer bits);
  int16_t (*native_picture)(const Camera&, int32_t selector1, int16_t selector2, const PictInfo&, Buffer out);
  int16_t (*picture_as_jpeg)(const Camera&, int32_t selector1, int16_t selector2, const PictInfo&, int32_t quality,
                             int32_t& jpegsize, Buffer working, Buffer jpeg);
  // A live-view frame of `width` x `height`, 24-bit RGB rows from the top, into `rgb`.
  int16_t (*preview_frame)(const Camera&, uint32_t width, uint32_t height, uint8_t* rgb);
  // The camera's albums and internal memory: only the simulated camera has them.
  bool albums;
};

extern const Backend card_backend, real_backend;

inline const Backend& backend_of(const Camera& camera) { return camera.real ? real_backend : card_backend; }

}  // namespace tqsdk
