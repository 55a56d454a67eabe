// The process-memory trace level: no lock, set and read by the engine's thread.
#include "hosting/memory/ZUTraceProcessMemory.h"

namespace zxZefraV9_7
{

unsigned kTraceProcessMemory = 0;

unsigned GetTraceProcessMemoryLevel()
{
    return kTraceProcessMemory;
}

void SetTraceTraceProcessMemory(unsigned level)
{
    kTraceProcessMemory = level;
}

} // namespace zxZefraV9_7
