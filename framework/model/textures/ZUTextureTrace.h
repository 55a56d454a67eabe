// The process-wide texture trace level: any non-zero level writes one line to standard output for
// each texture created, deleted or released and each client registered or unregistered.
#pragma once

namespace zxOGL
{
namespace Draw
{

// 0 at start.
extern unsigned kTraceTexturesLevel;

unsigned GetTraceTexturesLevel();
// Stores the level; a change is announced first.
void SetTraceTexturesLevel(unsigned level);
inline bool IsTracingTextures()
{
    return kTraceTexturesLevel != 0;
}

} // namespace Draw
} // namespace zxOGL
