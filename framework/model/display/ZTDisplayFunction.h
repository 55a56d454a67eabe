// The form of a display function: writes the text shown for a parameter's state and real-world value.
// Held in a std::function so that it can carry data (a function object bound to a parameter record).
#pragma once

#include "foundation/base/ZCFixedStringBase.h"

#include <functional>

namespace zxZefraV9_7
{

typedef std::function<void(double state, double realWorld, ZCFixedStringBase& text)> ZTDisplayFunction;
// Builds the display function of one parameter record (passed untyped).
typedef std::function<ZTDisplayFunction(void* record)> ZTDisplayFunctionFactory;

} // namespace zxZefraV9_7
