#include "platform/core/Allocator.h"

#include <cstdlib> // defines __GLIBC__ where it is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace octo {

void TuneAllocator() {
#if defined(__GLIBC__)
    // Grow the heap in 16 MB steps and give memory back only when 64 MB lie
    // free at its top; blocks up to 8 MB come from the heap, not from
    // mappings made and unmade around each use.
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
#endif
}

} // namespace octo
