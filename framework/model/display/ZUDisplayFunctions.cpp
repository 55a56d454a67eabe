// Standard display functions. The numbers go through a 32-character stack buffer, so no display
// update allocates.
#include "framework/model/display/ZUDisplayFunctions.h"

#include <cmath>
#include <cstdio>

namespace zxZefraV9_7
{

// The same spelling is accepted by cALGORITHM::TranslateTextToRealWorld, so a shown text can be
// typed back in.
const char* const NEGATIVE_INF_SYMBOL = "-Inf";

namespace
{

// The value truncated towards zero; values beyond the int range count as non-zero.
bool TruncatedIsZero(double value)
{
    // True for -0.9 as well as 0.9; a NaN gives false.
    return std::fabs(value) < 1.0;
}

bool TruncatedIsOne(double value)
{
    return value >= 1.0 && value < 2.0;
}

} // namespace

void DisplayFloatWithDecimals(double value, int decimals, ZCFixedStringBase& text)
{
    char buffer[32];
    // The size limit cuts a very long number to 31 characters plus the terminator.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    text = buffer;
}

void DisplayFloat0(double, double value, ZCFixedStringBase& text)
{
    DisplayFloatWithDecimals(value, 0, text);
}

void DisplayFloat1(double, double value, ZCFixedStringBase& text)
{
    DisplayFloatWithDecimals(value, 1, text);
}

void DisplayFloat2(double, double value, ZCFixedStringBase& text)
{
    DisplayFloatWithDecimals(value, 2, text);
}

void DisplayFloat3(double, double value, ZCFixedStringBase& text)
{
    DisplayFloatWithDecimals(value, 3, text);
}

void DisplayFloat4(double, double value, ZCFixedStringBase& text)
{
    DisplayFloatWithDecimals(value, 4, text);
}

void DisplayVuHold(double, double value, ZCFixedStringBase& text)
{
    // Tests the value before rounding, so -99.89 still prints as "-99.9" while -99.9 prints as the
    // symbol.
    if (value <= -99.9)
        text = NEGATIVE_INF_SYMBOL;
    else
        DisplayFloatWithDecimals(value, 1, text);
}

void DisplayOnOff(double, double value, ZCFixedStringBase& text)
{
    // Any value above 0 is "On", even 0.3; DisplayInOutDefaultOut, which truncates, shows "Out"
    // for 0.3.
    text = value <= 0 ? "Off" : "On";
}

void DisplayInOut(double, double value, ZCFixedStringBase& text)
{
    text = value <= 0 ? "Out" : "In";
}

void DisplayGainWithDB(double, double value, ZCFixedStringBase& text)
{
    DisplayFloatWithDecimals(value, 1, text);
    text += " dB";
}

void DisplayInOutDefaultOut(double, double value, ZCFixedStringBase& text)
{
    text = TruncatedIsZero(value) ? "Out" : "In";
}

void DisplayInOutDefaultIn(double, double value, ZCFixedStringBase& text)
{
    // The reverse of DisplayInOutDefaultOut: 0 reads "In" and 1 reads "Out".
    text = TruncatedIsZero(value) ? "In" : "Out";
}

void DisplayRatioFloat2(double, double value, ZCFixedStringBase& text)
{
    DisplayFloatWithDecimals(value, 2, text);
    text += ":1";
}

void DisplayPhaseDefaultPlus(double, double value, ZCFixedStringBase& text)
{
    // Only values that truncate to 1 give "-"; 0, 2 and negative values give "+".
    text = TruncatedIsOne(value) ? "-" : "+";
}

void DisplayNothing(double, double, ZCFixedStringBase& text)
{
    text.clear();
}

// Keeps text written elsewhere. In UpdateDisplay this needs the kDisplayTheSame flag too, since
// the text is otherwise cleared before the call.
void DisplayTheSame(double, double, ZCFixedStringBase&) {}

} // namespace zxZefraV9_7
