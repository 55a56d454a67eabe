// Number parsing and formatting: values, the error codes for bad input, and truncation.
#include "foundation/base/ZCFixedString.h"
#include "foundation/text/ZUNumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

using namespace zxZefraV9_7;

namespace
{

// Each value selects one integer type, and with it the ZUAtoi or ZUAtou overload under test, so
// that a single table can cover all eight.
enum Target
{
    I64,
    I32,
    I16,
    I8,
    U64,
    U32,
    U16,
    U8
};

// Parses into the target and answers the result with the stored value widened.
ZTErr Parse(Target target, const char* text, long long& stored)
{
    ZTErr err = 0;
    switch (target)
    {
    case I64:
    {
        // Starting at 1 shows that the call itself stores the 0 expected for text without digits;
        // the other cases do the same.
        long long v = 1;
        err = ZUAtoi(text, v);
        stored = v;
        break;
    }
    case I32:
    {
        int v = 1;
        err = ZUAtoi(text, v);
        stored = v;
        break;
    }
    case I16:
    {
        short v = 1;
        err = ZUAtoi(text, v);
        stored = v;
        break;
    }
    case I8:
    {
        // Plain char may be signed or unsigned depending on the platform, so the signed type is
        // spelled out to get the range -128 to 127.
        signed char v = 1;
        err = ZUAtoi(text, v);
        stored = v;
        break;
    }
    case U64:
    {
        unsigned long long v = 1;
        err = ZUAtou(text, v);
        // The cast keeps the bits, so the largest 64-bit value appears in the table as -1.
        stored = static_cast<long long>(v);
        break;
    }
    case U32:
    {
        unsigned int v = 1;
        err = ZUAtou(text, v);
        stored = v;
        break;
    }
    case U16:
    {
        unsigned short v = 1;
        err = ZUAtou(text, v);
        stored = v;
        break;
    }
    case U8:
    {
        unsigned char v = 1;
        err = ZUAtou(text, v);
        stored = v;
        break;
    }
    }
    return err;
}

} // namespace

TEST(ZUAtoiAtou, ParseTable)
{
    struct Case
    {
        Target target;
        const char* text;
        ZTErr err;
        long long stored;
    };
    // Out-of-range rows store the value modulo the target's size: 65541 is 65536 + 5 and gives 5
    // in 16 bits, and -129 + 256 gives 127 in 8 bits. Space and tab are skipped at the start but a
    // newline is not, so "\n5" has no digit where one is needed. In "-5a" both the minus and the
    // trailing letter are wrong for an unsigned target, and the letter's code is returned.
    const Case cases[] = {
        // Blanks, sign, digits.
        {I64, " -42", 0, -42},
        {I64, "\t +7", 0, 7},
        {I64, "0", 0, 0},
        {I64, "9223372036854775807", 0, LLONG_MAX},
        {I64, "-9223372036854775808", 0, LLONG_MIN},
        // Bad input: no digit (-12) with 0 stored, text after the digits (-13) with the digits stored.
        {I64, "a", -12, 0},
        {I64, "", -12, 0},
        {I64, nullptr, -12, 0},
        {I64, "+-1", -12, 0},
        {I64, "-", -12, 0},
        {I64, " ", -12, 0},
        {I64, "42a", -13, 42},
        {I64, "-42 ", -13, -42},
        {I64, "1.5", -13, 1},
        {I64, "\n5", -12, 0},
        // Beyond 64 bits: out of range, the wrapped low bits stored.
        {I64, "9223372036854775808", -19, LLONG_MIN},
        {I64, "-9223372036854775809", -19, LLONG_MAX},
        {I64, "18446744073709551617", -19, 1},
        // Narrow signed targets: -19 outside the range, low bits stored all the same.
        {I32, "2147483647", 0, INT_MAX},
        {I32, "-2147483648", 0, INT_MIN},
        {I32, "2147483648", -19, INT_MIN},
        {I32, "4294967297", -19, 1},
        {I32, "12x", -13, 12},
        {I32, "q", -12, 0},
        {I16, "-32768", 0, -32768},
        {I16, "32768", -19, -32768},
        {I16, "65537", -19, 1},
        {I8, "127", 0, 127},
        {I8, "-129", -19, 127},
        {I8, "-128", 0, -128},
        // Unsigned: a minus gives -14 with the digits stored; the -13 test comes first.
        {U64, "18446744073709551615", 0, -1},
        {U64, "-5", -14, 5},
        {U64, "-5a", -13, 5},
        {U64, "-", -12, 0},
        {U64, "18446744073709551616", -19, 0},
        {U64, " +3", 0, 3},
        {U32, "4294967295", 0, 4294967295LL},
        {U32, "4294967296", -19, 0},
        {U32, "-5", -14, 5},
        {U32, "x", -12, 0},
        {U16, "65535", 0, 65535},
        {U16, "65536", -19, 0},
        {U16, "65541", -19, 5},
        {U8, "255", 0, 255},
        {U8, "256", -19, 0},
        {U8, "7 ", -13, 7},
    };
    for (const Case& c : cases)
    {
        // No row expects 12345, so a value that was never stored can't pass.
        long long stored = 12345;
        EXPECT_EQ(Parse(c.target, c.text, stored), c.err)
            << c.target << " '" << (c.text ? c.text : "(null)") << "'";
        EXPECT_EQ(stored, c.stored) << c.target << " '" << (c.text ? c.text : "(null)") << "'";
    }
}

TEST(ZUAtol, NeverReports)
{
    // Same inputs as above but without an error code: trailing text is ignored, no digits give 0,
    // and values too large for an int keep their low 32 bits. So 4294967297, which is 2^32 + 1,
    // gives 1, and a caller can't tell that from a real 1.
    const std::pair<const char*, int> cases[] = {
        {"12abc", 12}, {"", 0},           {"\t7", 7},
        {"  -3", -3},  {"+8", 8},         {"x1", 0},
        {nullptr, 0},  {"4294967297", 1}, {"2147483648", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZUAtol(c.first), c.second) << (c.first ? c.first : "(null)");
}

TEST(ZUAtof, ValuesTable)
{
    // Leading spaces are skipped here but a tab is not, so "\t1" gives 0 although ZUAtol reads
    // "\t7" as 7. Reading stops at the first character that doesn't fit: the second point in
    // "1.2.3", or an e with no digits after it. Too large an exponent gives infinity and too small
    // a one gives 0, but zero digits stay 0 whatever the exponent, where 0 times infinity would
    // give NaN.
    const std::pair<const char*, double> exact[] = {
        {"1.5e3", 1500.0},   {"  -0.25", -0.25},    {"\t1", 0.0},     {"0.1", 0.1},      {"123.456", 123.456},
        {"1e-5", 1e-5},      {"2.5E+2", 250.0},     {"12abc", 12.0},  {".5", 0.5},       {"1.2.3", 1.2},
        {"+7", 7.0},         {"1e", 1.0},           {"-1e-2", -0.01}, {"", 0.0},         {"abc", 0.0},
        {"1e400", HUGE_VAL}, {"-1e400", -HUGE_VAL}, {"1e-400", 0.0},  {"0e999999", 0.0}, {"3.0e1x", 30.0},
        {"5e-1", 0.5},
    };
    // The comparison is exact to the last bit, unlike the one for the long and extreme numbers
    // further down.
    for (const auto& c : exact)
        EXPECT_EQ(ZUAtof(c.first), c.second) << c.first;

    // A lone minus is negative zero.
    EXPECT_TRUE(std::signbit(ZUAtof("-")));
    // Negative zero compares equal to zero, so this line passes for either sign; only the signbit
    // test tells them apart.
    EXPECT_EQ(ZUAtof("-"), 0.0);
    EXPECT_EQ(ZUAtof(nullptr), 0.0);

    // Digits past 2^56 only move the exponent; exponents of 64 and more still scale correctly.
    const std::pair<const char*, double> close[] = {
        {"99999999999999999999", 1e20},
        {"1e100", 1e100},
        {"-2.5e-300", -2.5e-300},
        {"1e64", 1e64},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.000000000000000000001", 1e-21},
        {"1e-320", 1e-320},
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    // EXPECT_DOUBLE_EQ allows a difference of up to four units in the last place, room for
    // rounding while the value is scaled.
    for (const auto& c : close)
        EXPECT_DOUBLE_EQ(ZUAtof(c.first), c.second) << c.first;
}

TEST(ZUUtoaLtoa, FormatTable)
{
    struct Case
    {
        bool isSigned;
        long long value;
        unsigned int base;
        const char* text;
    };
    // Bases 2 to 36 are valid, with capital letters for digits above 9. Outside them no digits are
    // added, but the minus is still written, so -10 in base 1 leaves "-". INT_MIN is the critical
    // row: its magnitude of 2^31 doesn't fit a signed 32-bit integer, so it can't simply be
    // negated, and it must come out as 80000000 in base 16.
    const Case cases[] = {
        {false, 255, 16, "FF"},
        {false, 255, 1, ""},
        {false, 255, 37, ""},
        {false, 0, 2, "0"},
        {false, 35, 36, "Z"},
        {false, 36, 36, "10"},
        {false, 4294967295LL, 2, "11111111111111111111111111111111"},
        {false, 4294967295LL, 10, "4294967295"},
        {true, -10, 10, "-10"},
        {true, -10, 1, "-"},
        {true, 10, 37, ""},
        {true, INT_MIN, 10, "-2147483648"},
        {true, INT_MIN, 16, "-80000000"},
        {true, 0, 10, "0"},
    };
    for (const Case& c : cases)
    {
        // Both targets start with text in them, which shows that the functions append and do not
        // replace.
        std::string s = "x=";
        ZCFixedString<63> f("x=");
        if (c.isSigned)
        {
            // The table holds long long so that 4294967295 and INT_MIN fit the same column; the
            // cast brings each value back to the type being formatted.
            ZULtoa(static_cast<int32_t>(c.value), s, c.base);
            ZULtoa(static_cast<int32_t>(c.value), f, c.base);
        }
        else
        {
            ZUUtoa(static_cast<uint32_t>(c.value), s, c.base);
            ZUUtoa(static_cast<uint32_t>(c.value), f, c.base);
        }
        EXPECT_EQ(s, std::string("x=") + c.text) << c.value << " base " << c.base;
        EXPECT_EQ(f, std::string("x=") + c.text) << c.value << " base " << c.base;
    }
}

TEST(ZUUtoaLtoa, FixedStringKeepsHighOrderDigits)
{
    // With room for three characters, the two ways cut differently: ZUUtoa keeps the leading
    // digits and drops the rest, while the stream operator ends up with the last three. They are
    // not interchangeable when the text may not fit.
    ZCFixedString<3> viaUtility, viaOperator;
    ZUUtoa(123456u, viaUtility);
    viaOperator << 123456u;
    EXPECT_EQ(viaUtility, "123");
    EXPECT_EQ(viaOperator, "456");

    ZCFixedString<3> negative;
    ZULtoa(-98765, negative);
    // The minus takes one of the three places, which leaves room for two digits.
    EXPECT_EQ(negative, "-98");
}
