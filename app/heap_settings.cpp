#include "app/heap_settings.h"

#include <malloc.h>

namespace fotivo {

// Pictures, previews and thumbnails are made and freed in bursts of a few kilobytes to a few
// megabytes. By default the C library gives the top of the heap back to the system as soon as
// 128 KB of it are free and maps every block of 128 KB or more on its own, so each page turn,
// preview and save faulted the same memory in again, page by page. Blocks under 16 MB now come
// from the heap, and up to 32 MB of free heap are kept for reuse; a whole full-size picture is
// still mapped on its own and returned when freed.
void keepfreedmemory() {
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
}

}  // namespace fotivo
