#include "platform/memory/heap_policy.h"

#include <malloc.h>

namespace memory {

void keepLargeBlocksOffTheHeap()
{
    // Setting the bound at all fixes it: the allocator no longer moves it.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

} // namespace memory
