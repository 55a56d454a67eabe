// DisplayRealWorldString: the display function that shows one of a parameter's display strings,
// the one at the index given by the real-world value. Bound to one parameter record.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "framework/model/display/ZTDisplayFunction.h"

#include <vector>

namespace zxZefraV9_7
{

struct sCONTROL_PARAM;

class DisplayRealWorldString
{
public:
    // A null record leaves it unbound (it then shows the empty text).
    explicit DisplayRealWorldString(const sCONTROL_PARAM* record);

    // The string at the value truncated; the empty text for a value outside the list (negative ones
    // included).
    void operator()(double state, double value, ZCFixedStringBase& text) const;

    bool IsBoundTo(const sCONTROL_PARAM* record) const { return m_Record == record; }

private:
    const sCONTROL_PARAM* m_Record;
};

// The factory entry of the display-function table for DisplayRealWorldString.
template <class F> ZTDisplayFunction DisplayFunctionFactory(void* record);
template <> ZTDisplayFunction DisplayFunctionFactory<DisplayRealWorldString>(void* record);

} // namespace zxZefraV9_7
