// sSCALE_INFO: what a parameter's scale needs to turn a state into a real-world value and back (the
// three kind-dependent coefficients, the rounding quantum and the two lists of the list kinds).
#pragma once

#include <vector>

namespace zxZefraV9_7
{

struct sSCALE_INFO
{
    // Meaning by kind: linear (min, step per state), logarithmic (min, ratio per state), toggle and
    // the list kinds (number of positions), user kinds (min, max, var).
    double A = 0;
    double B = 0;
    double C = 0;
    // Real-world values are rounded to multiples of the resolution.
    double resolution = 1.0;
    double inverseResolution = 1.0;
    std::vector<double> RealWorldVec;
    std::vector<double> StateVec;
};

// A scale function: a state to its real-world value, or (an inverse) a real-world value to its state.
typedef double (*ZTScaleFunc)(double value, sSCALE_INFO* info);

} // namespace zxZefraV9_7
