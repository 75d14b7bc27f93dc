// Fixture for scripts/check-layers --self-test: the includes marked "upward" must be found, and
// no other. Not compiled.
#include "library/names.h"
#include "app/main_window.h"  // upward
