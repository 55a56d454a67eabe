/*
 * Lays out each type's region as a running sum, so the applications' channels follow one another
 * without gaps.
 */
#include "engineshared/mixmatrix/ChannelOfsetCalculator.h"

namespace MixMatrix
{
namespace Imp
{

void ChannelOfsetCalculator::set(const SystemRequirement& system)
{
    offsets.clear();
    if (!system.is_valid())
        return;
    const unsigned count = system.get_app_count();
    offsets.resize(count);
    for (unsigned t = 0; t < kLocationTypeCount; ++t)
    {
        offsets[0][t] = int(get_region_start(t));
        // With 2 internal channels in application 0, application 1's begin at 512 + 2 = 514.
        for (unsigned k = 0; k + 1 < count; ++k)
            offsets[k + 1][t] = offsets[k][t] + int(system.get_app(k).get_channels_count(t));
    }
}

} // namespace Imp
} // namespace MixMatrix
