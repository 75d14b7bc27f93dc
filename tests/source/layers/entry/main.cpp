// Fixture for scripts/check-layers --self-test: the entry uses every folder.
#include "camera/camera.h"
#include "media/media.h"
#include "tqbridge.h"
