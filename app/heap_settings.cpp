#include "app/heap_settings.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace fotivo {

namespace {

constexpr std::uintptr_t hugepage = 2 << 20;
constexpr std::size_t hugeheap = 8 << 20;

std::uintptr_t heapend() { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); }

}  // namespace

// Pictures, previews and thumbnails are made and freed in bursts of a few kilobytes to a few
// megabytes. By default the C library gives the top of the heap back to the system as soon as
// 128 KB of it are free and maps every block of 128 KB or more on its own, so each page turn,
// preview and save faulted the same memory in again, page by page. Blocks under 16 MB now come
// from the heap, and up to 32 MB of free heap are kept for reuse; a whole full-size picture is
// still mapped on its own and returned when freed.
//
// Start-up fills about two megabytes of heap with small blocks (widgets, fonts, the album
// list), each new page a fault of its own. The heap's next 8 MB, from a 2 MB boundary on, are
// asked for in huge pages instead, one fault for each 2 MB: they are made once and freed into
// the top of the heap, where the next blocks come from, and the space up to the boundary is
// taken by a block never written (and so never given memory). Where the system gives no huge
// pages the heap stays as it was.
void keepfreedmemory() {
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  void* space = ::operator new(hugeheap + hugepage, std::nothrow);
  if (space == nullptr) return;
  const auto start = reinterpret_cast<std::uintptr_t>(space);
  const std::uintptr_t first = (start + hugepage - 1) & ~(hugepage - 1),
                       last = (start + hugeheap + hugepage) & ~(hugepage - 1);
  // The allocator of a checking build keeps its blocks elsewhere: nothing is asked for then.
  const bool inheap = start + hugeheap + hugepage <= heapend();
  // Asked before any of it is written: a 2 MB stretch with a page in use stays in small pages.
  if (inheap) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  ::operator delete(space);
  // A block's header takes the 16 bytes before it, and n bytes take a block of n + 8 rounded
  // up to 16: this one, never written, ends where the first huge page begins.
  const std::uintptr_t block = start - 16;
  if (inheap && first - block >= 32) static_cast<void>(::operator new(first - block - 8, std::nothrow));
}

}  // namespace fotivo
