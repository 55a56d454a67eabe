#include "engineshared/utils/ZUMidiControlValue.h"

#include <cmath>

namespace
{
constexpr int kMaxMidiData = 16383;

// Width of one step in MIDI data, rounded up so that the last step still reaches the top.
int StepWidth(int steps)
{
    return (kMaxMidiData + steps - 1) / steps;
}

int ClampData(long long data)
{
    if (data < 0)
        return 0;
    return data > kMaxMidiData ? kMaxMidiData : static_cast<int>(data);
}
} // namespace

int ConvertControlValueToMidiData(int steps, int value, int& data)
{
    if (steps == 0)
        data = ClampData(static_cast<long long>(std::ceil(value * double(kMaxMidiData) / 1000.0)));
    else if (steps > 0)
        data = ClampData(static_cast<long long>(value) * StepWidth(steps));
    else
        data = 0; // no control has a negative number of steps
    return 0;
}

int ConvertMidiDataToControlValue(int steps, int data, double& value)
{
    if (steps == 0)
        value = static_cast<double>(static_cast<long long>(data) * 1000 / kMaxMidiData);
    else if (steps > 1)
        value = static_cast<double>(static_cast<long long>(data / StepWidth(steps)) * 1000 / (steps - 1));
    else
        value = 0.0; // a single step has only one value, and steps - 1 would divide by zero
    return 0;
}
