// Locale-independent parsing and formatting of numbers.
#include "foundation/text/ZUNumberText.h"

#include "foundation/base/ZCFixedString.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zxZefraV9_7
{

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What the integer parsers share: blanks, one sign, digits in wrapping 64-bit arithmetic.
struct IntegerScan
{
    bool negative = false;
    bool hasDigits = false;
    uint64_t magnitude = 0;  // wraps on overflow: the low bits of the digits
    bool overflowed = false; // the digits exceeded 64 bits
    char next = '\0';        // the character after the digits
};

IntegerScan ScanInteger(const char* text)
{
    IntegerScan scan;
    if (text == nullptr)
        return scan;
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text == '+' || *text == '-')
    {
        scan.negative = *text == '-';
        ++text;
    }
    for (; IsDigit(*text); ++text)
    {
        scan.hasDigits = true;
        const uint64_t digit = static_cast<uint64_t>(*text - '0');
        if (scan.magnitude > (UINT64_MAX - digit) / 10u)
            scan.overflowed = true;
        scan.magnitude = scan.magnitude * 10u + digit;
    }
    scan.next = *text;
    return scan;
}

template <typename T> ZTErr ParseSigned(const char* text, T& value)
{
    long long wide = 0;
    const ZTErr err = ZUAtoi(text, wide);
    value = static_cast<T>(wide); // the low bits, whatever the outcome
    if (err != eNoErr)
        return err;
    if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
        return kNumberOutOfRange;
    return eNoErr;
}

template <typename T> ZTErr ParseUnsigned(const char* text, T& value)
{
    unsigned long long wide = 0;
    const ZTErr err = ZUAtou(text, wide);
    value = static_cast<T>(wide);
    if (err != eNoErr)
        return err;
    if (wide > std::numeric_limits<T>::max())
        return kNumberOutOfRange;
    return eNoErr;
}

// Writes the digits of value in base (2 to 36), most significant first, into buffer (33 chars).
void FormatDigits(uint32_t value, unsigned int base, char* buffer)
{
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    char reversed[33];
    int n = 0;
    do
    {
        reversed[n++] = kDigits[value % base];
        value /= base;
    } while (value != 0);
    while (n > 0)
        *buffer++ = reversed[--n];
    *buffer = '\0';
}

bool IsValidBase(unsigned int base)
{
    return base >= 2 && base <= 36;
}

uint32_t Magnitude(int32_t value)
{
    return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

// 10^e is applied as 5^e times 2^e: the power of five is a product of table entries, one double
// operation each, and the power of two is exact.
double ScaleByPowerOfTen(double mantissa, long long exponent)
{
    if (mantissa == 0.0)
        return 0.0; // also keeps 0 * inf from giving NaN for an absurd exponent
    // Beyond this the result is 0 or infinity anyway; the cap keeps ldexp's int argument sane.
    const long long kCap = 100000;
    if (exponent > kCap)
        exponent = kCap;
    if (exponent < -kCap)
        exponent = -kCap;
    const unsigned long long magnitude = static_cast<unsigned long long>(exponent < 0 ? -exponent : exponent);

    if (magnitude < 64)
    {
        static const double kPowersOfFive[6] = {5.0,      25.0,           625.0,
                                                390625.0, 152587890625.0, 23283064365386962890625.0};
        double factor = 1.0;
        for (int bit = 0; bit < 6; ++bit)
            if (magnitude & (1ULL << bit))
                factor *= kPowersOfFive[bit];
        const double scaled = exponent < 0 ? mantissa / factor : mantissa * factor;
        return std::ldexp(scaled, static_cast<int>(exponent));
    }

    // Exponents of 64 and more (1e100, 2.5e-300): the six-entry table does not reach, so the power
    // is built by squaring in extended precision, which keeps its rounding error far below one unit
    // of the double result and its range far beyond a double's.
    long double factor = 1.0L;
    long double power = 5.0L;
    for (int bit = 0; (magnitude >> bit) != 0; ++bit)
    {
        if (magnitude & (1ULL << bit))
            factor *= power;
        power *= power;
    }
    const long double m = mantissa;
    const long double scaled = exponent < 0 ? m / factor : m * factor;
    return static_cast<double>(std::ldexp(scaled, static_cast<int>(exponent)));
}

} // namespace

int ZUAtol(const char* text)
{
    const IntegerScan scan = ScanInteger(text);
    // The low 32 bits of the 64-bit sum are the 32-bit wrapping sum.
    const uint32_t low = static_cast<uint32_t>(scan.magnitude);
    return static_cast<int>(scan.negative ? 0u - low : low);
}

ZTErr ZUAtoi(const char* text, long long& value)
{
    const IntegerScan scan = ScanInteger(text);
    if (!scan.hasDigits)
    {
        value = 0;
        return eNotANumber;
    }
    value = static_cast<long long>(scan.negative ? 0u - scan.magnitude : scan.magnitude);
    if (scan.next != '\0')
        return eNotJustANumber;
    // A number beyond 64 bits must not pass as the wrapped value it leaves behind.
    const uint64_t limit = scan.negative ? uint64_t(1) << 63 : uint64_t(INT64_MAX);
    if (scan.overflowed || scan.magnitude > limit)
        return kNumberOutOfRange;
    return eNoErr;
}

ZTErr ZUAtoi(const char* text, int& value)
{
    return ParseSigned(text, value);
}

ZTErr ZUAtoi(const char* text, short& value)
{
    return ParseSigned(text, value);
}

ZTErr ZUAtoi(const char* text, signed char& value)
{
    return ParseSigned(text, value);
}

ZTErr ZUAtou(const char* text, unsigned long long& value)
{
    const IntegerScan scan = ScanInteger(text);
    if (!scan.hasDigits)
    {
        value = 0;
        return eNotANumber;
    }
    value = scan.magnitude;
    if (scan.next != '\0')
        return eNotJustANumber;
    if (scan.negative)
        return eNegativeNumber;
    if (scan.overflowed)
        return kNumberOutOfRange;
    return eNoErr;
}

ZTErr ZUAtou(const char* text, unsigned int& value)
{
    return ParseUnsigned(text, value);
}

ZTErr ZUAtou(const char* text, unsigned short& value)
{
    return ParseUnsigned(text, value);
}

ZTErr ZUAtou(const char* text, unsigned char& value)
{
    return ParseUnsigned(text, value);
}

double ZUAtof(const char* text)
{
    if (text == nullptr)
        return 0.0;
    while (*text == ' ')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
    {
        negative = *text == '-';
        ++text;
    }
    // Digits beyond 2^56 cannot change a double's value: they only move the decimal exponent.
    const double kMantissaLimit = 72057594037927936.0;
    double mantissa = 0.0;
    long long exponent = 0;
    for (; IsDigit(*text); ++text)
    {
        if (mantissa < kMantissaLimit)
            mantissa = mantissa * 10.0 + (*text - '0');
        else
            ++exponent;
    }
    if (*text == '.')
    {
        for (++text; IsDigit(*text); ++text)
        {
            if (mantissa < kMantissaLimit)
            {
                mantissa = mantissa * 10.0 + (*text - '0');
                --exponent;
            }
        }
    }
    if (*text == 'E' || *text == 'e')
    {
        ++text;
        bool negativeExponent = false;
        if (*text == '+' || *text == '-')
        {
            negativeExponent = *text == '-';
            ++text;
        }
        long long written = 0;
        for (; IsDigit(*text); ++text)
            if (written < 1000000000LL) // stop growing long before overflow
                written = written * 10 + (*text - '0');
        exponent += negativeExponent ? -written : written;
    }
    const double value = ScaleByPowerOfTen(mantissa, exponent);
    return negative ? -value : value;
}

void ZUUtoa(uint32_t value, std::string& out, unsigned int base)
{
    if (!IsValidBase(base))
        return;
    char digits[33];
    FormatDigits(value, base, digits);
    out += digits;
}

void ZULtoa(int32_t value, std::string& out, unsigned int base)
{
    if (value < 0)
        out += '-';
    ZUUtoa(Magnitude(value), out, base);
}

void ZUUtoa(uint32_t value, ZCFixedStringBase& out, unsigned int base)
{
    if (!IsValidBase(base))
        return;
    char digits[33];
    FormatDigits(value, base, digits);
    ZCFixedString<63> number(digits);
    out += number;
}

void ZULtoa(int32_t value, ZCFixedStringBase& out, unsigned int base)
{
    ZCFixedString<63> number;
    if (value < 0)
        number += "-";
    if (IsValidBase(base))
    {
        char digits[33];
        FormatDigits(Magnitude(value), base, digits);
        number += digits;
    }
    out += number;
}

} // namespace zxZefraV9_7
