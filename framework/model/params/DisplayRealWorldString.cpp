// Display strings as value texts.
#include "framework/model/params/DisplayRealWorldString.h"

#include "framework/model/params/sCONTROL_PARAM.h"

namespace zxZefraV9_7
{

// Shows a parameter value as one of its record's display strings, picked by index. The record is
// kept by pointer, so it must outlive this object.
DisplayRealWorldString::DisplayRealWorldString(const sCONTROL_PARAM* record) : m_Record(record) {}

void DisplayRealWorldString::operator()(double, double value, ZCFixedStringBase& text) const
{
    text.clear();
    if (m_Record == nullptr)
        return;
    const std::vector<ZCFixedString<127>>& strings = m_Record->GetDisplayStrings();
    // The fraction is cut off, so 2.7 picks string 2; negative or too large values leave the text
    // empty.
    if (value >= 0 && value < static_cast<double>(strings.size()))
        text = strings[static_cast<size_t>(value)];
}

template <> ZTDisplayFunction DisplayFunctionFactory<DisplayRealWorldString>(void* record)
{
    return ZTDisplayFunction(DisplayRealWorldString(static_cast<const sCONTROL_PARAM*>(record)));
}

} // namespace zxZefraV9_7
