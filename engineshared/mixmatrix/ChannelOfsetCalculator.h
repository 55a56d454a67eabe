// MixMatrix::Imp::ChannelOfsetCalculator: where each application's channels of each type start.
#pragma once

#include "engineshared/mixmatrix/SystemRequirement.h"

#include <array>
#include <vector>

namespace MixMatrix
{
namespace Imp
{

class ChannelOfsetCalculator
{
public:
    // One entry per application of a valid system; nothing for a system that is not valid.
    void set(const SystemRequirement& system);
    void clear() { offsets.clear(); }
    bool empty() const { return offsets.empty(); }

    // The slot of the location; the caller has checked it.
    int get_channel_index(const Location& location) const
    {
        return offsets[location.app][location.type] + int(location.channel);
    }

private:
    std::vector<std::array<int, kLocationTypeCount>> offsets;
};

} // namespace Imp
} // namespace MixMatrix
