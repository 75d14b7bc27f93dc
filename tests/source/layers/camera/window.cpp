// Fixture for scripts/check-layers --self-test: a folder may not use one beside it.
#include "import/store_picture.h"
#include "media/media.h"  // upward
#include "test/helper.h"
