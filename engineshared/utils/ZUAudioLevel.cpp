#include "engineshared/utils/ZUAudioLevel.h"

#include <cmath>

double GetDbValueFromAudioLevel(double level)
{
    const double magnitude = std::fabs(level);
    // NaN fails the comparison too, and reads as silence rather than poisoning the meter.
    if (!(magnitude > 0.0))
        return -30.0;
    return 20.0 * std::log10(magnitude);
}
