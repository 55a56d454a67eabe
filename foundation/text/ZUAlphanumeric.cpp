// Stepping characters of four-character codes through the letters and digits.
#include "foundation/text/ZUAlphanumeric.h"

#include <cstdint>

namespace zxZefraV9_7
{

namespace
{

// Moves characters of a packed four-character code around a ring of digits, then capitals, then
// small letters. The whole-code overload passes its code through the indexed one four times; that
// one extracts a byte, steps it once per count and packs it back. On letters and digits the
// forward and backward steps undo each other.
bool IsAlphanumeric(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

char NextAlphanumeric(char c)
{
    int next = static_cast<unsigned char>(c);
    // One whole turn of the character set at most.
    for (int step = 0; step < 256; ++step)
    {
        next = next + 1;
        if (next > 127)
            next = 32;
        if (IsAlphanumeric(next))
            return static_cast<char>(next);
    }
    return static_cast<char>(c - 1);
}

char PrevAlphanumeric(char c)
{
    const char prev = static_cast<char>(c - 1);
    if (IsAlphanumeric(static_cast<unsigned char>(prev)))
        return prev;
    switch (c)
    {
    case 'a':
        return 'Z';
    case 'A':
        return '9';
    case '0':
        return 'z';
    default:
        return prev;
    }
}

ZCFourCC OffsetOSTypeAlphanumerically(ZCFourCC code, int index, int count)
{
    if (index < 0 || index > 3)
        return code;
    const int shift = 24 - 8 * index;
    uint32_t value = code.GetValue();
    char c = static_cast<char>((value >> shift) & 0xFF);
    for (long long i = 0; i < count; ++i)
        c = NextAlphanumeric(c);
    // Widened before the negation, because negating the lowest int would overflow. For a positive
    // count the bound is negative and the loop is skipped.
    for (long long i = 0; i < -static_cast<long long>(count); ++i)
        c = PrevAlphanumeric(c);
    // Going through unsigned char keeps a character above 127 from sign-extending into the
    // neighbouring bytes.
    value = (value & ~(0xFFu << shift)) | (static_cast<uint32_t>(static_cast<unsigned char>(c)) << shift);
    return ZCFourCC(value);
}

ZCFourCC OffsetOSTypeAlphanumerically(ZCFourCC code, int count)
{
    for (int index = 0; index < 4; ++index)
        code = OffsetOSTypeAlphanumerically(code, index, count);
    return code;
}

} // namespace zxZefraV9_7
