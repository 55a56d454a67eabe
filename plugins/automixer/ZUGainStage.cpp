// The automixer's gain-stage split.
#include "plugins/automixer/ZUGainStage.h"

namespace TamselMixer
{

// Keeps gain times two to the power stages unchanged: 3.0 becomes 0.75 with 2 stages, 1.0 becomes
// 0.5 with 1.
void gainToGainStage(double* gain, int* stages)
{
    *stages = 0;
    while (*gain > 1.0)
    {
        *gain *= 0.5;
        ++*stages;
    }
    if (*stages == 0)
    {
        *gain *= 0.5;
        *stages = 1;
    }
}

} // namespace TamselMixer
