// The mapping file's number syntax.
#include <gtest/gtest.h>

#include "remote/mapping/ZURemoteNumberText.h"

// Checks that number text is read as far as its digits go: leading blanks and a sign are accepted,
// and reading stops at the first character that does not fit. Text without digits gives 0.
TEST(RemoteNumberText, HexadecimalForms)
{
    // "12z" stops at z and gives 0x12; too many digits give INT64_MAX instead of wrapping.
    const struct
    {
        const char* text;
        int64_t value;
    } cases[] = {
        {"  -0x1F", -31}, {"0X7f", 127}, {"12z", 0x12},  {"", 0},
        {"zz", 0},        {"0x", 0},     {"+0x10", 16},  {"-1", -1},
        {"-2", -2},       {"0xC8", 200}, {"\t 7F", 127}, {"0xFFFFFFFFFFFFFFFFFF", INT64_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, ReadRemoteHexNumber(c.text)) << '"' << c.text << '"';
}

TEST(RemoteNumberText, SixtyFourBitAndDecimalForms)
{
    EXPECT_EQ(0x7F7F7F7F7F7FULL, ReadRemoteHexNumber64("0x7F7F7F7F7F7F"));
    EXPECT_EQ(0x0102030405060708ULL, ReadRemoteHexNumber64("0x0102030405060708"));
    // The sign wraps in the unsigned form: minus one becomes all bits set.
    EXPECT_EQ(UINT64_MAX, ReadRemoteHexNumber64("-1"));
    EXPECT_EQ(65, ReadRemoteDecimalNumber(" 65"));
    EXPECT_EQ(-3, ReadRemoteDecimalNumber("-3x"));
    EXPECT_EQ(12, ReadRemoteDecimalNumber("12a")); // 'a' is no decimal digit
    EXPECT_EQ(0, ReadRemoteDecimalNumber("0x41"));
}
