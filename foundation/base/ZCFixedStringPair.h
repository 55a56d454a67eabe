// ZCFixedStringPair<N, M>: a name and a value held in two fixed strings (XML attributes with
// <31, 255>, descriptors with <63, 127>).
#pragma once

#include "foundation/base/ZCFixedString.h"

namespace zxZefraV9_7
{

template <unsigned long N, unsigned long M> struct ZCFixedStringPair
{
    ZCFixedStringPair() = default;
    // Each text is cut to its string's capacity.
    ZCFixedStringPair(const char* name, const char* value) : m_name(name), m_value(value) {}

    ZCFixedString<N> m_name;
    ZCFixedString<M> m_value;
};

} // namespace zxZefraV9_7
