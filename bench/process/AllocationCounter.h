// Counts heap allocations made anywhere in the process (the loaded modules included) while a
// benchmark's process loop runs, by standing in front of the C library's allocator.
#pragma once

namespace AllocationCounter
{
void Start();
// Allocations since Start.
long Stop();
} // namespace AllocationCounter
