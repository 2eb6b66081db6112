#include "AllocatorSetup.h"

#include <malloc.h>

void BvnKeepLargeBlocksInTheHeap()
{
    // The bound the library itself would come to after freeing a block of
    // 32 MiB, at once; the free space kept at the heap's top follows it, as
    // the library sets it.
    constexpr int kMappedFrom = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, 2 * kMappedFrom);
}

void BvnGiveBackFreeMemory()
{
    malloc_trim(0);
}
