#pragma once

// Keeps the large blocks of text the program builds (a generated page, its
// scripts, a project) in the heap after they are freed. By default the C
// library maps each block of more than 128 KiB from the system and gives it
// back when freed, and only raises that bound after a large block was freed:
// whether a generation run pays for touching every page of its texts anew
// then depended on what ran before it, and cost about twice the time of a run
// that did not. Call first thing in main, before anything is allocated.
void BvnKeepLargeBlocksInTheHeap();

// Gives the free memory of the heap back to the system, wherever it lies in
// the heap: after a window that held much lets go of it.
void BvnGiveBackFreeMemory();
