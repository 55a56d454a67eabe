// Small text helpers.
#include "foundation/text/ZUTextUtils.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace zxZefraV9_7
{

// Stateless helpers for characters, strings and offsets. The character tests compare with fixed
// ASCII ranges and so ignore the locale, while the string comparison upper-cases through toupper,
// which follows the current C locale. isRemovable combines the space and hyphen tests, so widening
// either one also widens what it accepts.
bool isVowel(char c)
{
    switch (c)
    {
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
        return true;
    default:
        return false;
    }
}

bool isCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool isNumber(char c)
{
    return c >= '1' && c <= '9';
}

bool isSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

bool isHypen(char c)
{
    return c == '-';
}

bool isRemovable(char c)
{
    return isSpace(c) || isHypen(c);
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int CompareCaseInsensetive(const std::string& a, const std::string& b)
{
    std::string upperA(a), upperB(b);
    // toupper is undefined for negative values other than EOF, hence the unsigned char cast.
    for (char& c : upperA)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : upperB)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upperA.compare(upperB);
}

void ZUSafeStrcpy(char* destination, const char* source, unsigned long n)
{
    if (destination == nullptr || source == nullptr || n >= 256)
        return;
    // Reads at most n characters, so the source needs no terminator within them.
    const size_t count = strnlen(source, n);
    // memmove allows source and destination to overlap.
    std::memmove(destination, source, count);
    destination[count] = '\0';
}

unsigned long AlignBytes(unsigned long alignment, const void* base, unsigned long offset)
{
    // Without this guard an alignment of 0 would divide by zero.
    if (alignment == 0)
        return offset;
    const unsigned long address = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(base));
    // The outer remainder turns a full step into 0 when the address is already aligned. With
    // alignment 16, base 1000 and offset 10, 1010 leaves 2, so 14 is added and the result is 24.
    return offset + (alignment - (address + offset) % alignment) % alignment;
}

} // namespace zxZefraV9_7
