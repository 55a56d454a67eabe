// The framework's standard display functions, registered by name in the display-function table.
// Each replaces the text (DisplayTheSame leaves it); the state argument is not used by any of them.
#pragma once

#include "foundation/base/ZCFixedStringBase.h"

namespace zxZefraV9_7
{

// The text of a value shown as minus infinity.
extern const char* const NEGATIVE_INF_SYMBOL;

void DisplayFloat0(double state, double value, ZCFixedStringBase& text);
void DisplayFloat1(double state, double value, ZCFixedStringBase& text);
void DisplayFloat2(double state, double value, ZCFixedStringBase& text);
void DisplayFloat3(double state, double value, ZCFixedStringBase& text);
void DisplayFloat4(double state, double value, ZCFixedStringBase& text);
// "-Inf" at -99.9 and below, else one decimal.
void DisplayVuHold(double state, double value, ZCFixedStringBase& text);
void DisplayOnOff(double state, double value, ZCFixedStringBase& text);
void DisplayInOut(double state, double value, ZCFixedStringBase& text);
void DisplayGainWithDB(double state, double value, ZCFixedStringBase& text);
// The two below look at the value truncated to an integer.
void DisplayInOutDefaultOut(double state, double value, ZCFixedStringBase& text);
void DisplayInOutDefaultIn(double state, double value, ZCFixedStringBase& text);
void DisplayRatioFloat2(double state, double value, ZCFixedStringBase& text);
void DisplayPhaseDefaultPlus(double state, double value, ZCFixedStringBase& text);
void DisplayNothing(double state, double value, ZCFixedStringBase& text);
void DisplayTheSame(double state, double value, ZCFixedStringBase& text);

// The value with that many decimals ("%.*f" into 32 characters), replacing the text.
void DisplayFloatWithDecimals(double value, int decimals, ZCFixedStringBase& text);

} // namespace zxZefraV9_7
