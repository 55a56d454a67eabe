// The texture trace level.
#include "framework/model/textures/ZUTextureTrace.h"

#include <iostream>

namespace zxOGL
{
namespace Draw
{

// Keeps the level in one plain global without a lock; setting 2 over 0 prints both numbers,
// setting 2 again prints nothing.
unsigned kTraceTexturesLevel = 0;

unsigned GetTraceTexturesLevel()
{
    return kTraceTexturesLevel;
}

void SetTraceTexturesLevel(unsigned level)
{
    if (level != kTraceTexturesLevel)
        std::cout << "Setting kTraceTexturesLevel from " << kTraceTexturesLevel << " to " << level
                  << std::endl;
    kTraceTexturesLevel = level;
}

} // namespace Draw
} // namespace zxOGL
