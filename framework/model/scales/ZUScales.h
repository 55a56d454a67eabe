// The framework's scale functions: every scale kind's state to real-world conversion and its inverse.
// Plain functions through a pointer; none allocates. Descriptions the reader lets through (empty or
// unequal lists, toggles without positions) convert to 0 or use the shorter list, never read outside.
#pragma once

#include "framework/model/scales/sSCALE_INFO.h"

namespace zxZefraV9_7
{

double LinearScale(double state, sSCALE_INFO* info);
double ExtendedResLinearScale(double state, sSCALE_INFO* info);
double InverseLinearScale(double value, sSCALE_INFO* info);

double LogScale(double state, sSCALE_INFO* info);
double ExtendedResLogScale(double state, sSCALE_INFO* info);
double InverseLogScale(double value, sSCALE_INFO* info);

double ToggleScale(double state, sSCALE_INFO* info);
double InverseToggleScale(double value, sSCALE_INFO* info);

double ToggleRangesScale(double state, sSCALE_INFO* info);
double InverseToggleRangesScale(double value, sSCALE_INFO* info);

double ToggleMapScale(double state, sSCALE_INFO* info);
double InverseToggleMapScale(double value, sSCALE_INFO* info);

double LinearRangesScale(double state, sSCALE_INFO* info);
double InverseLinearRangesScale(double value, sSCALE_INFO* info);

// The identity, for kinds without functions of their own.
double DummyScale(double value, sSCALE_INFO* info);
double InverseDummyScale(double value, sSCALE_INFO* info);

// The value rounded as the linear kinds round: the integer part kept, the fraction rounded to a
// multiple of the resolution (no rounding for a resolution of 0 or less).
double RoundFractionToResolution(double value, const sSCALE_INFO& info);

} // namespace zxZefraV9_7
