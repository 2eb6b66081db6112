/*
 * Applies two process-wide settings: the allocator's and the handling of SIGXFSZ.
 */
#include "ProcessSetup.h"

#include <csignal>

#include "AllocatorSetup.h"

void BvnPrepareProcess()
{
    BvnKeepLargeBlocksInTheHeap();
    std::signal(SIGXFSZ, SIG_IGN);
}
