// Entries placed in a library list held in memory, as a test sets up a library.
#pragma once

#include "library/model.h"

namespace fotivo::test {

// Inserts entry at position pos of liblist (0..liblast + 1), moving the later entries down.
inline void insertentry(Model& model, int pos, const libentry& entry) {
  for (int p = model.liblast; p >= pos; --p) model.liblist[p + 1] = model.liblist[p];
  model.liblist[pos] = entry;
  ++model.liblast;
}

}  // namespace fotivo::test
