// Lenient number reading for the mapping file.
#include "remote/mapping/ZURemoteNumberText.h"

namespace
{

// Turns the text of a number into an integer in two stages: one scan yields magnitude and sign,
// then each reader applies the sign in its own way. Two readers clamp to the int64_t range, the
// unsigned one negates modulo 2^64. None reports an error, so a text without digits can't be told
// from a written 0.
int DigitValue(char c, unsigned base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v >= 0 && static_cast<unsigned>(v) < base ? v : -1;
}

// The magnitude (saturated at UINT64_MAX) and the sign.
uint64_t ReadMagnitude(const std::string& text, unsigned base, bool& negative)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                     text[i] == '\f' || text[i] == '\v'))
        ++i;
    negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Without this skip, "0x1F" would end at the x and read as 0 instead of 31.
    if (base == 16 && i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        i += 2;
    uint64_t value = 0;
    for (; i < n; ++i)
    {
        int d = DigitValue(text[i], base);
        if (d < 0)
            break;
        // Tested before multiplying, so nothing wraps: in base 10 with 1844674407370955161 so far,
        // a 5 still fits and gives UINT64_MAX, while a 6 saturates.
        if (value > (UINT64_MAX - static_cast<uint64_t>(d)) / base)
            value = UINT64_MAX;
        else
            value = value * base + static_cast<uint64_t>(d);
    }
    return value;
}

int64_t Signed(uint64_t magnitude, bool negative)
{
    // Catching 2^63 here keeps the negation below from overflowing; with a minus sign it is
    // exactly INT64_MIN.
    if (magnitude > static_cast<uint64_t>(INT64_MAX))
        return negative ? INT64_MIN : INT64_MAX;
    int64_t v = static_cast<int64_t>(magnitude);
    return negative ? -v : v;
}

} // namespace

int64_t ReadRemoteHexNumber(const std::string& text)
{
    bool negative = false;
    uint64_t magnitude = ReadMagnitude(text, 16, negative);
    return Signed(magnitude, negative);
}

uint64_t ReadRemoteHexNumber64(const std::string& text)
{
    bool negative = false;
    uint64_t magnitude = ReadMagnitude(text, 16, negative);
    return negative ? (~magnitude + 1) : magnitude;
}

int64_t ReadRemoteDecimalNumber(const std::string& text)
{
    bool negative = false;
    uint64_t magnitude = ReadMagnitude(text, 10, negative);
    return Signed(magnitude, negative);
}
