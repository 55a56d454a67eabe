#include "engineshared/utils/ZUHexText.h"

#include "foundation/text/ZUTextUtils.h"

#include <cctype>
#include <cstdint>

namespace
{
bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
} // namespace

unsigned HEXStringToVoidBuffer(const char* text, void* buffer, unsigned length)
{
    if (text == nullptr || buffer == nullptr || length == 0)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    unsigned stored = 0;
    const char* p = text;
    while (stored < length)
    {
        while (IsBlank(*p))
            ++p;
        if (*p == '\0')
            break;
        // Only the low byte is kept, so a long number cannot overflow: keep the last two digits' worth.
        unsigned value = 0;
        const char* start = p;
        for (int digit; (digit = zxZefraV9_7::HexDigitValue(*p)) >= 0; ++p)
            value = ((value << 4) | unsigned(digit)) & 0xFFu;
        if (p == start || (*p != '\0' && !IsBlank(*p)))
            break; // a word that is not a hexadecimal number ends the data
        out[stored++] = static_cast<uint8_t>(value);
    }
    return stored;
}

std::string VoidBufferToHEXString(const void* buffer, int length)
{
    std::string text;
    if (buffer == nullptr || length <= 0)
        return text;
    static const char kDigits[] = "0123456789abcdef";
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    text.reserve(static_cast<size_t>(length) * 3);
    for (int i = 0; i < length; ++i)
    {
        text += (i % 16 == 0) ? '\n' : ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}
