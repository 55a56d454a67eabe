// The scale functions. The list kinds only ever look at the first min(State, RealWorld) entries.
#include "framework/model/scales/ZUScales.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zxZefraV9_7
{

namespace
{

// A state or count truncated to an integer; values outside the int range (and NaN) give 0, so the
// conversion never overflows.
long long TruncateToInteger(double value)
{
    // The test is a negated less-than because NaN fails every ordered comparison and so takes the
    // 0 branch too. Magnitudes below 9.0e15 fit a long long, so the cast that follows is defined.
    if (!(std::fabs(value) < 9.0e15))
        return 0;
    return static_cast<long long>(value);
}

// Rounds the complete value to the nearest multiple of the resolution, halves upward. With
// resolution 0.3, 2.0 becomes 2.1 here, while RoundFractionToResolution leaves it at 2.0. The two
// resolution fields must be reciprocals of each other.
double RoundWholeToResolution(double value, const sSCALE_INFO& info)
{
    if (!(info.resolution > 0))
        return value;
    return std::floor(value * info.inverseResolution + 0.5) * info.resolution;
}

size_t PairedLength(const sSCALE_INFO& info)
{
    return std::min(info.StateVec.size(), info.RealWorldVec.size());
}

// The entry of "to" beside the first entry of "from" equal to the key; 0 when none is.
double MapLookup(const std::vector<double>& from, const std::vector<double>& to, double key)
{
    const size_t count = std::min(from.size(), to.size());
    for (size_t i = 0; i < count; ++i)
        if (from[i] == key)
            return to[i];
    return 0;
}

} // namespace

double RoundFractionToResolution(double value, const sSCALE_INFO& info)
{
    if (!(info.resolution > 0))
        return value;
    const double whole = std::floor(value);
    // Taking the integer part with floor keeps the fraction from 0 up to 1 for negative values as
    // well. With resolution 0.5, -1.3 splits into -2 and 0.7, the fraction rounds to 0.5, and the
    // result is -1.5.
    return whole + std::floor((value - whole) * info.inverseResolution + 0.5) * info.resolution;
}

double LinearScale(double state, sSCALE_INFO* info)
{
    return RoundFractionToResolution(info->A + state * info->B, *info);
}

double ExtendedResLinearScale(double state, sSCALE_INFO* info)
{
    return RoundWholeToResolution(info->A + state * info->B, *info);
}

double InverseLinearScale(double value, sSCALE_INFO* info)
{
    if (info->B == 0)
        return 0;
    // The state is not rounded, so a value between two steps gives a fractional state. With A =
    // -12 and B = 0.5, the value -3 gives 18.
    return (value - info->A) / info->B;
}

double LogScale(double state, sSCALE_INFO* info)
{
    // Each state multiplies the value by B: with A = 20 and B = 2, state 3 gives 160, which
    // InverseLogScale turns back into 3.
    return RoundFractionToResolution(info->A * std::pow(info->B, state), *info);
}

double ExtendedResLogScale(double state, sSCALE_INFO* info)
{
    return RoundWholeToResolution(info->A * std::pow(info->B, state), *info);
}

double InverseLogScale(double value, sSCALE_INFO* info)
{
    // Zero and negative values have no logarithm, so they answer state 0.
    if (value <= 0)
        return 0;
    return std::log(value / info->A) / std::log(info->B);
}

double ToggleScale(double state, sSCALE_INFO* info)
{
    const long long positions = TruncateToInteger(info->A);
    // A count that truncates to 0 would make the remainder below divide by zero.
    if (positions == 0)
        return 0;
    // States past the last position start over: with three positions, 5.7 truncates to 5 and gives
    // 2.
    return static_cast<double>(TruncateToInteger(state) % positions);
}

double InverseToggleScale(double value, sSCALE_INFO*)
{
    return value;
}

double DummyScale(double value, sSCALE_INFO*)
{
    return value;
}

double InverseDummyScale(double value, sSCALE_INFO*)
{
    return value;
}

double ToggleRangesScale(double state, sSCALE_INFO* info)
{
    const std::vector<double>& values = info->RealWorldVec;
    if (values.empty())
        return 0;
    // The state taken as an unsigned index, as a 64-bit one (a negative state wraps around).
    const uint64_t index = static_cast<uint64_t>(TruncateToInteger(state));
    // The remainder keeps the index inside the list. With four entries, state 5 reads entry 1 and
    // state -1, wrapped to the largest 64-bit number, reads entry 3.
    return values[index % values.size()];
}

// Finds the index of the entry nearest to the value, which needs RealWorldVec in ascending order.
// For 0, 10, 20 the value 4 gives 0, while the midpoint 5 gives 1 because a tie goes to the upper
// entry.
double InverseToggleRangesScale(double value, sSCALE_INFO* info)
{
    const std::vector<double>& values = info->RealWorldVec;
    if (values.empty())
        return 0;
    const size_t last = values.size() - 1;
    // Handling the top end first lets the loop read entry i + 1 without a further bounds test.
    if (value >= values[last])
        return static_cast<double>(last);
    for (size_t i = 0; i < last; ++i)
    {
        if (values[i + 1] > value)
        {
            if ((values[i + 1] - values[i]) * 0.5 > value - values[i])
                return static_cast<double>(i);
            return static_cast<double>(i + 1);
        }
    }
    // Reached when the single entry of a list is above the value, or when the value is NaN.
    return 0;
}

double ToggleMapScale(double state, sSCALE_INFO* info)
{
    return MapLookup(info->StateVec, info->RealWorldVec, state);
}

// The same lookup with the lists swapped. Matching is exact, and a value listed twice comes back
// as the state of its first occurrence.
double InverseToggleMapScale(double value, sSCALE_INFO* info)
{
    return MapLookup(info->RealWorldVec, info->StateVec, value);
}

double LinearRangesScale(double state, sSCALE_INFO* info)
{
    const size_t count = PairedLength(*info);
    if (count == 0)
        return 0;
    const std::vector<double>& states = info->StateVec;
    const std::vector<double>& values = info->RealWorldVec;
    // Clamping to the first and last state means the ends hold their values and nothing is
    // extrapolated. The states must ascend for this and for the search below.
    double s = std::max(state, states[0]);
    s = std::min(s, states[count - 1]);
    size_t i = 0;
    // Stops at the first state not below s. The bound count - 1 keeps i valid even when no
    // comparison succeeds, as with NaN.
    while (i < count - 1 && !(s <= states[i]))
        ++i;
    double v;
    // An exact hit needs no interpolation, entry 0 has no predecessor, and two equal states would
    // divide by zero. Otherwise, with states 0, 100 and values -60, 0, state 25 gives -60 + 25 *
    // 60 / 100 = -45.
    if (s == states[i] || i == 0 || states[i] == states[i - 1])
        v = values[i];
    else
        v = values[i - 1] + (s - states[i - 1]) * (values[i] - values[i - 1]) / (states[i] - states[i - 1]);
    return RoundFractionToResolution(v, *info);
}

double InverseLinearRangesScale(double value, sSCALE_INFO* info)
{
    const size_t count = PairedLength(*info);
    if (count == 0)
        return 0;
    const std::vector<double>& states = info->StateVec;
    const std::vector<double>& values = info->RealWorldVec;
    const double first = values[0];
    const double last = values[count - 1];
    // The values may run downward, so the limits are taken from both ends instead of assuming that
    // the first is the smaller.
    const double lo = std::min(first, last);
    const double hi = std::max(first, last);
    if (value < lo)
        return 0;
    // The answers outside the range are the constants 0 and 1000; they are not taken from
    // StateVec.
    if (value > hi)
        return 1000;
    // The direction comes from the two end values alone, so the entries between them must keep to
    // it for the search to find the right segment.
    const bool ascending = first <= last;
    size_t i = 0;
    while (i < count - 1 && !(ascending ? value <= values[i] : values[i] <= value))
        ++i;
    double s;
    // Mirrors the forward interpolation with the lists exchanged. For values 0, -60 and states 0,
    // 100, the value -15 gives -15 * 100 / -60 = 25.
    if (value == values[i] || i == 0 || values[i] == values[i - 1])
        s = states[i];
    else
        s = states[i - 1] +
            (value - values[i - 1]) * (states[i] - states[i - 1]) / (values[i] - values[i - 1]);
    // The interpolated state is rounded to a whole number, halves upward; InverseLinearScale and
    // InverseLogScale leave theirs fractional.
    return std::floor(s + 0.5);
}

} // namespace zxZefraV9_7
