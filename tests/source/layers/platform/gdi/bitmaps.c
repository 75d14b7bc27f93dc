/* Fixture for scripts/check-layers --self-test: a folder inside another is a folder of its own. */
#include "platform/gdi/bitmaps.h"
#include "platform/twain/twain.h"  // upward
