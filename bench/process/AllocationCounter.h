// Counts heap allocations made anywhere in the process (the loaded modules included) while a
// benchmark's process loop runs, by standing in front of the C library's allocator.
#pragma once

namespace AllocationCounter
{
void Start();
// Like Start, but counts only on the threads that marked themselves (an audio path's I/O thread and
// its workers), so other threads of the process (a device probe, the benchmark's own) do not count.
void StartOnMarkedThreads();
void MarkThisThread();
// Allocations since Start.
long Stop();
} // namespace AllocationCounter
