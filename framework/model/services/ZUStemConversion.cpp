// The stem conversion rules.
#include "framework/model/services/ZUStemConversion.h"

namespace
{

// Moves a channel position between stem codes by one of three rules: keep it, swap the first two,
// or rotate the first four. The pair table and the mapping's tests are separate, so a new pair
// needs both.
const int kConvertiblePairs[][2] = {{105, 111}, {106, 112}, {105, 121}, {106, 122},
                                    {107, 117}, {108, 118}, {115, 119}, {116, 120}};

// 1 and 2 exchanged.
int SwapFirstTwo(int channel)
{
    return channel == 1 ? 2 : channel == 2 ? 1 : channel;
}

} // namespace

bool ZefraCanConvertStem(int from, int to)
{
    if (from == to)
        return true;
    for (const auto& pair : kConvertiblePairs)
        if ((from == pair[0] && to == pair[1]) || (from == pair[1] && to == pair[0]))
            return true;
    return false;
}

int ConvertInternalStem(int from, int to, int channel)
{
    if (from == to)
        return channel;
    if (from == 107 || from == 108 || (from >= 115 && from <= 120))
        return channel;
    if ((from == 105 && to == 111) || (from == 106 && to == 112) || (from == 111 && to == 105) ||
        (from == 112 && to == 106))
        return SwapFirstTwo(channel);
    if ((from == 105 && to == 121) || (from == 106 && to == 122))
    {
        // Entry 0 is filler, since positions start at 1. Channel 1 goes to 4 here, and the reverse
        // table below sends 4 back to 1.
        static const int kMap[] = {0, 4, 1, 2, 3};
        return channel >= 1 && channel <= 4 ? kMap[channel] : channel;
    }
    if ((from == 121 && to == 105) || (from == 122 && to == 106))
    {
        static const int kMap[] = {0, 2, 3, 4, 1};
        return channel >= 1 && channel <= 4 ? kMap[channel] : channel;
    }
    return -1;
}
