// The operations that reach the camera itself, one table for each kind of camera: the
// simulated camera on its card and a real camera through libgphoto2. Settings kept by
// the library and work on pictures in the caller's memory are the same for both.
#pragma once

#include <cstdint>

#include "sdk/camera.h"
#include "sdk/pictures.h"

namespace tqsdk {

// Every operation answers NoErr or one of the codes of codes.h, and changes its outputs only
// when it answers NoErr. The simulated camera's operations block on the files of its card
// directory; the real camera's on the camera itself, through libgphoto2 (a transfer over USB
// can take seconds). None may be left empty: each kind of camera fills every operation.
struct Backend {
  // The status record and its type-specific area. Blocks: listing the card and reading its
  // settings file; the camera's picture list and clock.
  int16_t (*read_status)(const Camera&, uint8_t* status, uint8_t* specific);
  // Configuration values, owner's text and type-specific area. Blocks: the card's settings
  // file; for a real camera also its owner's name.
  int16_t (*read_config)(const Camera&, int16_t* values, uint8_t* text, uint8_t* specific);
  // Checks and stores what read_config gives; a value out of range answers BadArgError.
  // Blocks: writing the settings file; for a real camera also its owner's name.
  int16_t (*write_config)(const Camera&, const int16_t* values, const uint8_t* text, const uint8_t* specific);
  // Shoots a picture and describes it as pict_info does. Blocks: writing the new picture to the
  // card; a real camera's capture.
  int16_t (*take_picture)(const Camera&, int32_t selector, int32_t flag, PictInfo&, uint8_t* specific);
  // Deletes picture number of the selection, or all of it for number -1. Blocks: removing
  // files; deleting on the camera.
  int16_t (*delete_picture)(const Camera&, int32_t selector1, int16_t selector2, int16_t number);
  // The picture's information and, as flag asks, its thumbnail. Blocks: reading the picture's
  // file; reading the picture (or its head) from the camera.
  int16_t (*pict_info)(const Camera&, int32_t selector1, int16_t selector2, int16_t number, int32_t flag, PictInfo&,
                       uint8_t* specific);
  // The picture as padded bottom-up rows into bits, working holding the native form on the
  // way. Blocks: reading the whole picture.
  int16_t (*picture)(const Camera&, int32_t selector1, int16_t selector2, const PictInfo&, Buffer working,
                     Buffer bits);
  // The picture's native form into out. Blocks: reading the whole picture.
  int16_t (*native_picture)(const Camera&, int32_t selector1, int16_t selector2, const PictInfo&, Buffer out);
  // The picture as a JPEG of quality code quality into jpeg; one that does not fit answers
  // with jpegsize the size it needs. Blocks: reading and encoding the whole picture.
  int16_t (*picture_as_jpeg)(const Camera&, int32_t selector1, int16_t selector2, const PictInfo&, int32_t quality,
                             int32_t& jpegsize, Buffer working, Buffer jpeg);
  // A live-view frame of `width` x `height`, 24-bit RGB rows from the top, into `rgb`. Blocks:
  // nothing for the simulated camera (drawn here); a real camera's preview capture.
  int16_t (*preview_frame)(const Camera&, uint32_t width, uint32_t height, uint8_t* rgb);
  // Whether the camera has albums and an internal memory: the album functions answer
  // CameraFunctionNotSupported without them.
  bool albums;
};

extern const Backend card_backend, real_backend;

inline const Backend& backend_of(const Camera& camera) { return camera.real ? real_backend : card_backend; }

}  // namespace tqsdk
