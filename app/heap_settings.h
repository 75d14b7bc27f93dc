#pragma once

namespace fotivo {

// Keeps freed heap memory for the program's next pictures instead of handing it back to the
// system at once. Called first thing at start.
void keepfreedmemory();

}  // namespace fotivo
