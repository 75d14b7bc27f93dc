// The package check's playback: the installed program plays the clip that FOTIVO_CHECK_PLAY
// names as the viewer does, and ends: status 0 once frames have reached the screen and the
// clip's position has moved on, else 1 with what went wrong on the error output.
#pragma once

#include <QString>

namespace fotivo {

[[noreturn]] void playcheck(const QString& clip);

}  // namespace fotivo
