// ZCFourCC: a four-character code held in 32 bits, first character in the most significant byte
// (so 'TEXT' has 'T' in bits 24 to 31). Converts freely to and from its 32-bit value.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <cstdint>

namespace zxZefraV9_7
{

class ZCFourCC
{
public:
    // constexpr so that shared headers can hold codes as compile-time constants.
    constexpr ZCFourCC(uint32_t value = 0) : m_value(value) {}

    constexpr operator uint32_t() const { return m_value; }
    constexpr uint32_t GetValue() const { return m_value; }

    // The four bytes, most significant first. A zero byte is stored as a character, so the length is
    // always 4 while a C-string reader stops at the first zero byte.
    ZCFixedString<4> GetString() const;

    // The code of a text's first four characters, each taken as an unsigned byte, the first one most
    // significant. Missing characters of a shorter text count as zero bytes.
    static ZCFourCC stored_from_iter(const char* text);
    static ZCFourCC stored_from_iter(const ZCFixedStringBase& text);

private:
    uint32_t m_value;
};

} // namespace zxZefraV9_7
