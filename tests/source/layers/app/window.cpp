// Fixture for scripts/check-layers --self-test.
#include "window.h"
#include "tqbridge.h"
#include "library/index.h"
#include "platform/twain/twain.h"
#include "albums/albums.h"  // upward
#include <camera/camera.h>
