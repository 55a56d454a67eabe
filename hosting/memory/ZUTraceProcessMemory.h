// The process-wide trace level of the process-memory objects: 0 until a caller sets it.
#pragma once

namespace zxZefraV9_7
{

extern unsigned kTraceProcessMemory;

unsigned GetTraceProcessMemoryLevel();
// Stores the level; prints nothing.
void SetTraceTraceProcessMemory(unsigned level);

} // namespace zxZefraV9_7
