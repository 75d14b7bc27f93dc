// The simulated camera's table: its card in a directory.
#include "sdk/backend.h"
#include "sdk/card.h"
#include "sdk/codes.h"
#include "sdk/scene.h"
#include "sdk/settings.h"

namespace tqsdk {
namespace {

// The scene the next picture will show.
int16_t card_preview_frame(const Camera& camera, uint32_t width, uint32_t height, uint8_t* rgb) {
  render_scene(next_serial(camera.card).value_or(0), width, height, rgb);
  return NoErr;
}

}  // namespace

const Backend card_backend = {
    .read_status = read_status,
    .read_config = read_config,
    .write_config = write_config,
    .take_picture = take_picture,
    .delete_picture = delete_picture,
    .pict_info = camera_pict_info,
    .picture = camera_picture,
    .native_picture = native_picture,
    .picture_as_jpeg = camera_picture_as_jpeg,
    .preview_frame = card_preview_frame,
    .albums = true,
};

}  // namespace tqsdk
