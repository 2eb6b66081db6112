#pragma once

// What every run of the program sets first thing in main, before anything
// else runs: large blocks kept in the heap (AllocatorSetup.h), and SIGXFSZ
// ignored, so that a write past a file-size limit (ulimit -f, a container's
// limit) fails with "File too large" and is told, rather than ending the
// program with the user's work unsaved and a half-written file left beside
// the one it was to replace.
void BvnPrepareProcess();
