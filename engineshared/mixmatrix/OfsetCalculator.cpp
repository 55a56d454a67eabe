#include "engineshared/mixmatrix/OfsetCalculator.h"

namespace MixMatrix
{

bool OfsetCalculator::set(const SystemRequirement& system)
{
    static_cast<SystemRequirement&>(*this) = system;
    calculator_valid = system.is_valid();
    if (calculator_valid)
        channels.set(system);
    else
        channels.clear();
    return calculator_valid;
}

void OfsetCalculator::clear()
{
    calculator_valid = false;
    SystemRequirement::clear();
    channels.clear();
}

bool OfsetCalculator::is_valid_location(const Location& location) const
{
    return calculator_valid && location.valid && SystemRequirement::is_valid_location(location);
}

bool OfsetCalculator::get_offset(const Location& location, int& out) const
{
    if (!is_valid_location(location))
        return false;
    out = get_offset(location);
    return true;
}

// Going back delay samples is going back delay / 8 rows; the table holds every row twice, so the
// offset is taken modulo one copy and an index plus it never needs wrapping.
int OfsetCalculator::RowsBack(unsigned delay)
{
    const int back = int(delay / 8) * int(kChannelSlotCount);
    return ((-back) % kDescriptorHalfSize + kDescriptorHalfSize) % kDescriptorHalfSize;
}

bool OfsetCalculator::get_offset(const Location& location, unsigned delay, int& out) const
{
    if (delay == 0)
        return get_offset(location, out);
    const bool powerOfTwo = (delay & (delay - 1)) == 0;
    if (!is_valid_location(location) || !powerOfTwo || delay < 8 || delay > 2048)
        return false;
    out = RowsBack(delay) + get_offset(location);
    return true;
}

bool OfsetCalculator::get_delay_offset_from_current_index(unsigned delay, int& out)
{
    if (delay == 0 || delay % 8 != 0 || delay > 4095)
        return false;
    out = RowsBack(delay);
    return true;
}

} // namespace MixMatrix
