// Character classes, wildcards, short names, alphanumeric stepping, bounded copy, alignment and the
// microsecond clock.
#include "foundation/text/ZUTextAndNumbers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

using namespace zxZefraV9_7;

// Table-driven checks of the text helpers: rows pair inputs with the wanted result, and a loop
// streams the row into the failure message. The short-name functions edit a string in place, so
// each row works on its own copy and rows do not affect one another. The later tests check buffer
// copying and address padding on local arrays, then compare the microsecond clock with the system
// time.
TEST(ZUTextUtils, CharacterClassesOverAllBytes)
{
    struct Class
    {
        bool (*test)(char);
        const char* members;
    };
    // The isNumber list starts at '1', so the loop below expects '0' to be refused.
    const Class classes[] = {
        {isVowel, "AEIOUaeiou"}, {isCapital, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {isNumber, "123456789"}, {isSpace, "\t\n\r "},
        {isHypen, "-"},          {isRemovable, "\t\n\r -"},
    };
    // Bytes start at 1 because strchr also finds the terminating zero, so byte 0 would count as a
    // member of every list.
    for (const Class& k : classes)
        for (int b = 1; b < 256; ++b)
        {
            // Where char is signed, bytes 128 to 255 become negative here. No list holds such a
            // byte, so every class must refuse them.
            const char c = static_cast<char>(b);
            EXPECT_EQ(k.test(c), std::strchr(k.members, c) != nullptr) << k.members << " byte " << b;
        }
    EXPECT_FALSE(isNumber('\0'));
}

TEST(ZUTextUtils, CaseInsensitiveCompare)
{
    EXPECT_EQ(CompareCaseInsensetive("Gain", "gAIN"), 0);
    // A plain byte compare would put 'a' (97) after 'A' (65). The negative result shows that case
    // is folded before 'c' is compared with 'd'.
    EXPECT_LT(CompareCaseInsensetive("abc", "ABD"), 0);
    EXPECT_GT(CompareCaseInsensetive("b", "A"), 0);
    EXPECT_LT(CompareCaseInsensetive("ab", "abc"), 0);
}

TEST(MatchWildcard, PatternTable)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool match;
    };
    // The rows differ from shell globbing. Whichever side runs out first ends the comparison as a
    // match: "ab.tx" fits "*.txt", and "abcdef" fits "abc". A star takes at least one character,
    // so ".txt" fails against "*.txt" because its dot is used up by the star.
    const Case cases[] = {
        {"ab.txt", "*.txt", true},
        {"ab.tx", "*.txt", true},
        {"abc", "a?d", false},
        {"abc", "a?c", true},
        {"abc", "abc", true},
        {"abd", "abc", false},
        {"readme", "*", true},
        {"a.txt", "*.txt", true},
        {".txt", "*.txt", false},
        {"ab.doc", "*.txt", false},
        {"a*c", "a*c", true},
        {"abcdef", "abc", true},
        {"", "*.txt", true},
        {"a", "*.txt", true},
        {"ab", "*.txt", false},
        {"Plugin.bundle", "*.bundle", true},
        {"Plugin.component", "*.bundle", false},
        {"x", "?y", true},
        {"x", "", true},
        {"ab", "b*", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(ShortNames, StagesTable)
{
    enum Stage
    {
        Phrases,
        Spaces,
        Vowels,
        Middle,
        Full
    };
    struct Case
    {
        Stage stage;
        // Not used by the Phrases stage, whose function takes no maximum.
        unsigned long max;
        const char* text;
        const char* want;
    };
    // Full applies the stages in order until the text fits. "Microphone Group" becomes "Mic Grp"
    // (7), then "MicGrp" (6), then "McGrp" (5). With no vowel left, a maximum of 4 cuts the middle
    // to "Mcrp". When the maximum is odd, the tail keeps the extra character: 5 of "abcdefgh" is
    // "ab" plus "fgh".
    const Case cases[] = {
        {Phrases, 0, "Group Group", "Grp Group"},
        {Phrases, 0, "SideChain Frequency channel group", "SC Frq chn grp"},
        {Phrases, 0, "Gravtone Unidial Stomp", "GrvTn UnDl Stmp"},
        {Phrases, 0, "GROUP", "GROUP"},
        {Spaces, 1, "a  b", "a b"},     // of two adjacent blanks one call takes the first
        {Spaces, 4, "a-b c d", "abcd"}, // stops as soon as the text fits
        {Spaces, 3, "abcd", "abcd"},
        {Spaces, 9, "a b c", "a b c"},
        {Vowels, 5, "Audio Out", "Aud t"}, // from the end, until it fits
        {Vowels, 2, "xyz", "xyz"},
        {Middle, 5, "abcdefgh", "abfgh"},
        {Middle, 4, "abcdefgh", "abgh"},
        {Middle, 8, "abc", "abc"},
        {Middle, 0, "abc", ""},
        {Full, 8, "Microphone Group", "Mic Grp"},
        {Full, 6, "Microphone Group", "MicGrp"},
        {Full, 5, "Microphone Group", "McGrp"},
        {Full, 4, "Microphone Group", "Mcrp"},
        {Full, 20, "Microphone", "Microphone"}, // fits already: not even abbreviated
        {Full, 8, "Audio Output", "Audiotpt"},  // a leading vowel stays
        {Full, 3, "Equaliser", "Esr"},
        {Full, 0, "Equaliser", ""},
    };
    for (const Case& c : cases)
    {
        std::string s = c.text;
        switch (c.stage)
        {
        case Phrases:
            ReplaceCommonPhrases(s);
            break;
        case Spaces:
            RemoveSpaces(c.max, s);
            break;
        case Vowels:
            RemoveVowels(c.max, s);
            break;
        case Middle:
            RemoveCharactersFromMiddle(c.max, s);
            break;
        case Full:
            FormatShortName(c.max, s);
            break;
        }
        EXPECT_EQ(s, c.want) << c.stage << " max " << c.max << " '" << c.text << "'";
    }
}

TEST(ShortNames, AlwaysEndsWithinTheMaximum)
{
    const char* names[] = {"Microphone Channel Group",
                           "aeiou aeiou",
                           "  -- \t\n",
                           "Frequency SideChain EQ",
                           "Unidial Gravtone Stomp Compressor",
                           "x"};
    // Only the length is checked here. The sweep includes 0 and goes past the length of the
    // shorter names, so both the harshest cut and the untouched case occur.
    for (const char* name : names)
        for (unsigned long max = 0; max <= 14; ++max)
        {
            std::string s = name;
            FormatShortName(max, s);
            EXPECT_LE(s.size(), max) << name << " max " << max;
        }
}

TEST(Alphanumeric, SteppingTable)
{
    // The cycle runs 0-9, A-Z, a-z and back to '0'. Characters outside it, whether below, above or
    // negative as signed char, enter at '0'.
    const std::pair<char, char> next[] = {{'z', '0'}, {'9', 'A'}, {'Z', 'a'},    {'a', 'b'},
                                          {' ', '0'}, {'~', '0'}, {'\x7f', '0'}, {'\x90', '0'}};
    for (const auto& c : next)
        EXPECT_EQ(NextAlphanumeric(c.first), c.second) << int(c.first);
    // '!' simply gives the preceding code, a blank, so stepping back does not force a character
    // into the cycle.
    const std::pair<char, char> prev[] = {{'a', 'Z'}, {'0', 'z'}, {'A', '9'}, {'b', 'a'}, {'!', ' '}};
    for (const auto& c : prev)
        EXPECT_EQ(PrevAlphanumeric(c.first), c.second) << int(c.first);

    struct Case
    {
        uint32_t code;
        int index; // -1: every character
        int count;
        uint32_t want;
    };
    // Index 0 is the highest byte and index 3 the lowest. In the "zzzz" row each byte goes 'z' to
    // '0' to '1', giving 0x31.
    const Case cases[] = {
        {0x54455854u, 3, 1, 0x54455855u},   // TEXT -> TEXU
        {0x4141417Au, 3, 1, 0x41414130u},   // AAAz -> AAA0
        {0x54455854u, 0, -1, 0x53455854u},  // TEXT -> SEXT
        {0x41424344u, -1, -1, 0x39414243u}, // ABCD -> 9ABC
        {0x7A7A7A7Au, -1, 2, 0x31313131u},  // zzzz -> 1111
        {0x54455854u, 4, 1, 0x54455854u},   // no such character: unchanged
        {0x54455854u, -1, 0, 0x54455854u},
        {0x61616161u, 1, 62, 0x61616161u}, // a full turn through the 62 letters and digits
    };
    for (const Case& c : cases)
    {
        // A negative index in the table selects the overload that steps all four characters.
        const ZCFourCC got = c.index < 0 ? OffsetOSTypeAlphanumerically(ZCFourCC(c.code), c.count)
                                         : OffsetOSTypeAlphanumerically(ZCFourCC(c.code), c.index, c.count);
        EXPECT_EQ(got.GetValue(), c.want) << std::hex << c.code << " " << c.index << " " << c.count;
    }
}

TEST(ZUTextUtils, SafeStrcpy)
{
    char dst[300];
    // The filler makes an untouched buffer recognisable after the refused copy.
    std::memset(dst, 'q', sizeof dst);
    // A count of 256 is refused and writes nothing, while 255 below is accepted.
    ZUSafeStrcpy(dst, "abcdef", 256);
    EXPECT_EQ(dst[0], 'q');
    // The count leaves out the terminator: 3 stores three letters and a zero.
    ZUSafeStrcpy(dst, "abcdef", 3);
    EXPECT_STREQ(dst, "abc");
    ZUSafeStrcpy(dst, "ab", 255);
    EXPECT_STREQ(dst, "ab");
    ZUSafeStrcpy(dst, nullptr, 3);
    EXPECT_STREQ(dst, "ab");
    ZUSafeStrcpy(nullptr, "ab", 3); // must not crash
    ZUSafeStrcpy(dst, "xyz", 0);
    EXPECT_STREQ(dst, "");
}

TEST(ZUTextUtils, AlignBytes)
{
    // The fixed alignment makes each offset's remainder known in advance.
    alignas(64) char block[128] = {};
    EXPECT_EQ(AlignBytes(16, block + 4, 0), 12u);
    EXPECT_EQ(AlignBytes(16, block, 0), 0u);
    EXPECT_EQ(AlignBytes(16, block, 5), 16u);
    EXPECT_EQ(AlignBytes(16, block, 16), 16u);
    // The result is the smallest count, not below the third argument, that reaches an aligned
    // address: 1 + 7 = 8.
    EXPECT_EQ(AlignBytes(8, block + 1, 3), 7u);
    EXPECT_EQ(AlignBytes(1, block + 3, 9), 9u);
    EXPECT_EQ(AlignBytes(0, block + 3, 9), 9u); // no alignment asked: no division by zero
}

TEST(UMicroseconds, ClockAndAccumulator)
{
    UMicroseconds before;
    EXPECT_EQ(before.GetValue(), 0);
    before.ReadTime();
    // time() drops the fraction of a second, so the two clocks may differ by almost a second even
    // when both are right.
    const long long wall = static_cast<long long>(std::time(nullptr)) * 1000000;
    EXPECT_LE(std::llabs(before.GetValue() - wall), 2000000LL);

    UMicrosecondsAccumulator acc;
    EXPECT_EQ(acc.GetAccumulatedTime().GetValue(), 0);
    acc.Start();
    const timespec pause{0, 20 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    acc.Stop();
    const long long once = acc.GetAccumulatedTime().GetValue();
    // Only a lower bound is tested, since a sleep may overrun.
    EXPECT_GE(once, 20000);

    // Stops add up; += takes only the other's accumulated time.
    acc.Start();
    acc.Stop();
    EXPECT_GE(acc.GetAccumulatedTime().GetValue(), once);
    UMicrosecondsAccumulator other;
    other += acc;
    other += acc;
    EXPECT_EQ(other.GetAccumulatedTime().GetValue(), 2 * acc.GetAccumulatedTime().GetValue());
    acc.Clear();
    EXPECT_EQ(acc.GetAccumulatedTime().GetValue(), 0);
}
