// Fixed-capacity strings and the small value types: truncation, formatting, searching, ordering, and
// that none of it touches the heap.
#include "foundation/base/PCurrentDateAndTime.h"
#include "foundation/base/PDoubleWithPrecision.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFixedStringPair.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/base/ZURect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

// Every C++ allocation of this program is counted, so a test can prove a stretch of code allocates
// nothing.
namespace
{
// Constant-initialised, so it already counts correctly when the constructors of other globals
// allocate. It only ever rises, and tests compare two readings instead of expecting an absolute
// number.
std::atomic<long> g_allocations{0};

// Kept out of line so the compiler does not pair the inlined free with the counted new.
__attribute__((noinline)) void ReleaseBlock(void* p) noexcept
{
    std::free(p);
}
} // namespace

// Replaces the global allocator for the whole program. A zero-byte request becomes one byte
// because malloc(0) may return null, which would be reported here as bad_alloc although memory is
// not exhausted. The count goes up before the attempt, so a failed request is counted too.
void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted exactly once.
void* operator new[](std::size_t size)
{
    return operator new(size);
}
// Blocks come from malloc above, so each replaced delete has to end in free; leaving one form out
// could pair malloc with a different deallocator.
void operator delete(void* p) noexcept
{
    ReleaseBlock(p);
}
void operator delete[](void* p) noexcept
{
    ReleaseBlock(p);
}
// Compilers may call this sized form when the type is known. The size is dropped because free does
// not need it.
void operator delete(void* p, std::size_t) noexcept
{
    ReleaseBlock(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    ReleaseBlock(p);
}

using namespace zxZefraV9_7;

namespace
{

// Runs an edit on an empty string of the given capacity and answers its text and length.
struct Outcome
{
    // Built from c_str(), so it ends at the first zero byte.
    std::string text;
    // The string's own idea of its length. It differs from text.size() if a zero byte sits inside
    // the stored characters, which is why both are kept.
    unsigned long length;
};

// Takes the base class by reference so that one lambda can run against any capacity.
typedef std::function<void(ZCFixedStringBase&)> Edit;

// Besides running the edit, checks two invariants for every case: a terminator stands exactly at
// length(), and the length never exceeds N.
template <unsigned long N> Outcome RunOn(const Edit& edit)
{
    ZCFixedString<N> s;
    edit(s);
    EXPECT_EQ(s.c_str()[s.length()], '\0');
    EXPECT_LE(s.length(), N);
    return Outcome{s.c_str(), s.length()};
}

// The capacity is a template argument, so a run-time number from the table has to be mapped to an
// instantiation. A number without its own case runs with 63, so a new capacity in the table needs
// a new case here.
Outcome RunWithCapacity(unsigned long capacity, const Edit& edit)
{
    switch (capacity)
    {
    case 3:
        return RunOn<3>(edit);
    case 4:
        return RunOn<4>(edit);
    case 15:
        return RunOn<15>(edit);
    default:
        return RunOn<63>(edit);
    }
}

// Expected pointer form: "(*", two hex digits for each pointer byte, then ")". With 8-byte
// pointers "ABCD" gets twelve leading zeros. lowDigits must not be longer than that width, because
// the unsigned subtraction would wrap.
std::string PointerText(const char* lowDigits)
{
    const std::string digits(lowDigits);
    return "(*" + std::string(2 * sizeof(void*) - digits.size(), '0') + digits + ")";
}

} // namespace

TEST(ZCFixedString, AppendAndFormatTable)
{
    struct Case
    {
        const char* what;
        unsigned long capacity;
        Edit edit;
        std::string text;
    };
    // Declared ahead of the table because a lambda captures it by reference; it has to outlive the
    // loop that runs the edits.
    std::stringstream stream;
    stream << "from a stream " << 7;
    // Two truncation rules meet here. Text and doubles keep their front, whereas integers keep the
    // sign and the low-order digits that fit in the remaining room: "ab" then 1234 in capacity 4
    // leaves two places and gives "ab34", and LLONG_MIN in 15 gives the sign plus its last 14
    // digits. With no decimals 2.5 becomes 2, since the tie goes to the even digit.
    const std::vector<Case> cases = {
        {"overflowing text keeps what fits", 4, [](ZCFixedStringBase& s) { s += "abcdef"; }, "abcd"},
        {"a full string takes nothing more", 4,
         [](ZCFixedStringBase& s)
         {
             // Fills all four places, so the later text and number both meet a string with no room
             // and must leave it unchanged.
             s += "abcdef";
             s += "x";
             s << 5;
         },
         "abcd"},
        {"null text changes nothing", 4,
         [](ZCFixedStringBase& s)
         {
             s += "ab";
             s += static_cast<const char*>(nullptr);
         },
         "ab"},
        {"chained appends", 63, [](ZCFixedStringBase& s) { s << "n=" << 42 << ", " << -7 << "u" << 3u; },
         "n=42, -7u3"},
        {"number keeps its low-order digits", 3, [](ZCFixedStringBase& s) { s << 12345; }, "345"},
        {"negative number keeps sign and low digits", 3, [](ZCFixedStringBase& s) { s << -12345; }, "-45"},
        {"digits after existing text", 4, [](ZCFixedStringBase& s) { s << "ab" << 1234; }, "ab34"},
        {"zero", 15, [](ZCFixedStringBase& s) { s << 0; }, "0"},
        {"most negative 64-bit value", 63, [](ZCFixedStringBase& s) { s << LLONG_MIN; },
         "-9223372036854775808"},
        {"most negative value cut", 15, [](ZCFixedStringBase& s) { s << LLONG_MIN; }, "-72036854775808"},
        {"largest unsigned value", 63, [](ZCFixedStringBase& s) { s << ULLONG_MAX; }, "18446744073709551615"},
        {"small integer types are numbers", 63,
         [](ZCFixedStringBase& s)
         {
             // The casts select the narrow integer overloads. 200 also shows that unsigned char is
             // not read as signed, which would give -56.
             s << static_cast<unsigned char>(200) << " " << static_cast<signed char>(-5) << " "
               << static_cast<short>(-300);
         },
         "200 -5 -300"},
        {"true", 63, [](ZCFixedStringBase& s) { s << true; }, "true"},
        {"false", 63, [](ZCFixedStringBase& s) { s << false; }, "false"},
        {"true cut", 3, [](ZCFixedStringBase& s) { s << true; }, "tru"},
        {"double with 10 decimals", 63, [](ZCFixedStringBase& s) { s << 1.5; }, "1.5000000000"},
        {"negative double", 63, [](ZCFixedStringBase& s) { s << -0.25; }, "-0.2500000000"},
        {"float with 5 decimals", 63, [](ZCFixedStringBase& s) { s << 2.25f; }, "2.25000"},
        {"chosen precision", 63, [](ZCFixedStringBase& s) { s << PDoubleWithPrecision(3.14159, 2); }, "3.14"},
        {"no decimals", 63, [](ZCFixedStringBase& s) { s << PDoubleWithPrecision(2.5, 0) << "|"; }, "2|"},
        {"huge double: 31 characters survive", 63, [](ZCFixedStringBase& s) { s << 1e300; },
         "1000000000000000052504760255204"},
        {"four-character code", 63, [](ZCFixedStringBase& s) { s << ZCFourCC(0x54455854u); }, "TEXT"},
        {"code with a zero byte ends there", 63,
         [](ZCFixedStringBase& s) { s << ZCFourCC(0x41004243u) << "|"; }, "A|"},
        {"pointer", 63, [](ZCFixedStringBase& s) { s << reinterpret_cast<const void*>(0xABCD); },
         PointerText("ABCD")},
        {"null pointer", 63, [](ZCFixedStringBase& s) { s << static_cast<const void*>(nullptr); },
         PointerText("0")},
        {"standard string", 63, [](ZCFixedStringBase& s) { s << std::string("std") << std::string(); },
         "std"},
        {"string stream", 63, [&stream](ZCFixedStringBase& s) { s << stream; }, "from a stream 7"},
        {"another fixed string", 63,
         [](ZCFixedStringBase& s)
         {
             // The source's capacity is far larger than the target's; only its five characters
             // matter for the fit.
             ZCFixedString<1023> o("other");
             s += o;
             s << o;
         },
         "otherother"},
        {"appending itself", 15,
         [](ZCFixedStringBase& s)
         {
             // Source and target share one buffer. The first append gives 12 characters, the
             // second has room for 3 more. A copy that ran until it met the source's terminator
             // would overwrite that terminator and chase its own output.
             s += "abcdef";
             s += s;
             s += s.c_str();
         },
         "abcdefabcdefabc"},
        {"assignment truncates", 4,
         [](ZCFixedStringBase& s)
         {
             s = "xy";
             s = std::string("abcdefg");
         },
         "abcd"},
        {"assigning a tail of itself", 15,
         [](ZCFixedStringBase& s)
         {
             // The source starts two characters into the target's own buffer, so the ranges
             // overlap and the characters must move down without being damaged on the way.
             s = "abcdef";
             s = s.c_str() + 2;
         },
         "cdef"},
        {"copy stops at the source's NUL", 15,
         [](ZCFixedStringBase& s) { s = ZCFourCC(0x41004243u).GetString(); }, "A"},
        {"clear", 15,
         [](ZCFixedStringBase& s)
         {
             // After clear the next append must start at position zero, with nothing of "abc" left
             // behind.
             s << "abc";
             s.clear();
             s << 1;
         },
         "1"},
    };
    for (const Case& c : cases)
    {
        const Outcome out = RunWithCapacity(c.capacity, c.edit);
        EXPECT_EQ(out.text, c.text) << c.what;
        // Checked apart from the text because a string holding a zero byte could show the right
        // text with too large a length.
        EXPECT_EQ(out.length, c.text.size()) << c.what;
    }
}

TEST(ZCFixedString, PointerUsesTheFullWidthOfTheBuild)
{
    ZCFixedString<63> s;
    // The top hex digit is nonzero at either width, so a dropped high half cannot pass for zero
    // padding.
    const unsigned long long bits = sizeof(void*) == 8 ? 0xFEDCBA9876543210ULL : 0xFEDCBA98ULL;
    // Going through uintptr_t narrows the value to pointer size before the cast.
    s << reinterpret_cast<const void*>(static_cast<uintptr_t>(bits));
    EXPECT_EQ(s, sizeof(void*) == 8 ? "(*FEDCBA9876543210)" : "(*FEDCBA98)");
}

TEST(ZCFixedString, CurrentDateAndTimeIsTheCtimeForm)
{
    ZCFixedString<63> s;
    s << PCurrentDateAndTime();
    // "Wed Jun 30 21:49:08 1993": 24 characters, no line feed.
    const std::string t = s.c_str();
    // Fatal on mismatch, because the checks below index up to position 19. Only separators are
    // checked, since the date and time differ on each run.
    ASSERT_EQ(t.size(), 24u) << t;
    EXPECT_EQ(t[3], ' ');
    EXPECT_EQ(t[7], ' ');
    EXPECT_EQ(t[13], ':');
    EXPECT_EQ(t[16], ':');
    EXPECT_EQ(t[19], ' ');
    EXPECT_EQ(t.find('\n'), std::string::npos);
}

TEST(ZCFixedString, SearchTable)
{
    enum Op
    {
        Find,
        RFind,
        FirstOf,
        FirstNotOf,
        LastOf,
        LastNotOf
    };
    struct Case
    {
        const char* text;
        Op op;
        const char* arg;
        // Start index for the forward searches. For LastOf and LastNotOf it is the lowest index
        // that may match, unlike the upper limit in std::string: in "a-b-c" the last "-" is at 3,
        // so 3 finds it and 4 gives -1. RFind does not use it.
        unsigned long first;
        int want;
    };
    // The result is -1 for no match, for an empty or null search text, and for a start at or past
    // the end.
    const Case cases[] = {
        {"abcabc", Find, "bc", 0, 1},      {"abcabc", Find, "bc", 2, 4},    {"abcabc", Find, "bc", 5, -1},
        {"abcabc", Find, "", 0, -1},       {"abc", Find, "abcd", 0, -1},    {"abc", Find, "a", 3, -1},
        {"abc", Find, nullptr, 0, -1},     {"abcabc", RFind, "bc", 0, 4},   {"abcabc", RFind, "", 0, -1},
        {"abcabc", RFind, "abcabc", 0, 0}, {"ab", RFind, "abc", 0, -1},     {"abc", RFind, "x", 0, -1},
        {"a-b-c", FirstOf, "-", 0, 1},     {"a-b-c", FirstOf, "-", 2, 3},   {"a-b-c", FirstOf, "-", 5, -1},
        {"a-b-c", FirstOf, "xy", 0, -1},   {"--ab", FirstNotOf, "-", 0, 2}, {"----", FirstNotOf, "-", 0, -1},
        {"ab", FirstNotOf, "-", 9, -1},    {"a-b-c", LastOf, "-", 0, 3},    {"a-b-c", LastOf, "-", 4, -1},
        {"a-b-c", LastOf, "-", 3, 3},      {"a-b-c", LastOf, "ac", 0, 4},   {"", LastOf, "-", 0, -1},
        {"ab--", LastNotOf, "-", 0, 1},    {"ab--", LastNotOf, "-", 2, -1}, {"----", LastNotOf, "-", 0, -1},
    };
    for (const Case& c : cases)
    {
        const ZCFixedString<31> s(c.text);
        int got = 0;
        switch (c.op)
        {
        case Find:
            got = s.find(c.arg, c.first);
            break;
        case RFind:
            got = s.rfind(c.arg);
            break;
        case FirstOf:
            got = s.find_first_of(c.arg, c.first);
            break;
        case FirstNotOf:
            got = s.find_first_not_of(c.arg, c.first);
            break;
        case LastOf:
            got = s.find_last_of(c.arg, c.first);
            break;
        case LastNotOf:
            got = s.find_last_not_of(c.arg, c.first);
            break;
        }
        // A null argument is replaced by a word because streaming a null character pointer is
        // undefined.
        EXPECT_EQ(got, c.want) << "'" << c.text << "' op " << c.op << " '" << (c.arg ? c.arg : "(null)")
                               << "' from " << c.first;
    }

    const ZCFixedString<31> ab("ab"), none;
    EXPECT_TRUE(ab.ends_with("b"));
    EXPECT_TRUE(ab.ends_with("ab"));
    // An empty suffix always matches, even on an empty string, although find and rfind report -1
    // for empty text.
    EXPECT_TRUE(ab.ends_with(""));
    EXPECT_FALSE(ab.ends_with("xab"));
    EXPECT_FALSE(ab.ends_with("a"));
    EXPECT_TRUE(none.ends_with(""));
}

TEST(ZCFixedString, EraseTable)
{
    struct Case
    {
        const char* text;
        unsigned long pos, count;
        const char* want;
    };
    // A count beyond the end is cut to what remains, and a position equal to the length erases
    // nothing.
    const Case cases[] = {
        {"abc", 1, 100, "a"}, {"abc", 3, 1, "abc"}, {"abc", 0, 0, "abc"}, {"abcdef", 1, 2, "adef"},
        {"abcdef", 0, 6, ""}, {"abc", 2, 1, "ab"},  {"", 0, 1, ""},
    };
    for (const Case& c : cases)
    {
        ZCFixedString<31> s(c.text);
        s.erase(c.pos, c.count);
        EXPECT_EQ(s, c.want) << c.text << " " << c.pos << " " << c.count;
        EXPECT_EQ(s.length(), std::string(c.want).size());
        // Appending after the erase shows that length and terminator moved together: "abcdef"
        // minus two characters at 1 is "adef", then "adef|".
        s << "|";
        EXPECT_EQ(s, std::string(c.want) + "|");
    }
}

TEST(ZCFixedString, OrderingAndComparison)
{
    // The literal is split because "a" is a hex digit and would otherwise be taken into the \xC3
    // escape.
    const ZCFixedString<15> high("\xC3"
                                 "a"),
        a("a"), ab("ab"), abc("abc"), upper("ABC");
    // operator< reads bytes as signed: a byte above 127 sorts before ASCII; compare reads them unsigned.
    EXPECT_TRUE(high < a);
    EXPECT_FALSE(a < high);
    // The two orders disagree on purpose: 0xC3 is -61 as a signed byte, below 97 for "a", but 195
    // as an unsigned one.
    EXPECT_GT(high.compare(a), 0);
    EXPECT_LT(a.compare(high), 0);
    // A proper prefix sorts first; equal texts are not less.
    EXPECT_TRUE(ab < abc);
    EXPECT_FALSE(abc < ab);
    EXPECT_FALSE(ab < ab);
    EXPECT_LT(ab.compare(abc), 0);
    EXPECT_EQ(abc.compare(ZCFixedString<63>("abc")), 0);
    EXPECT_EQ(abc.case_insensitive_compare(upper), 0);
    EXPECT_NE(abc.compare(upper), 0);
    EXPECT_TRUE(abc == std::string("abc"));
    EXPECT_TRUE(abc != std::string("abd"));
    EXPECT_TRUE(abc == "abc");

    std::ostringstream out;
    out << abc << "/" << ab;
    EXPECT_EQ(out.str(), "abc/ab");
}

TEST(ZCFixedString, CopiesOwnTheirCharacters)
{
    ZCFixedString<15> a("first");
    ZCFixedString<15> b(a);
    ZCFixedString<15> c;
    c = a;
    // Editing the source after both copies were made would show through if either shared its
    // buffer.
    a.clear();
    a << "changed";
    EXPECT_EQ(b, "first");
    EXPECT_EQ(c, "first");
    EXPECT_NE(b.c_str(), a.c_str());

    // Copies from one prototype, then growth that may relocate the elements; each must still hold
    // its own text.
    std::vector<ZCFixedString<15>> many(3, ZCFixedString<15>("x"));
    many.push_back(ZCFixedString<15>("y"));
    many[0] << "z";
    EXPECT_EQ(many[0], "xz");
    EXPECT_EQ(many[1], "x");
    EXPECT_EQ(many[3], "y");
}

TEST(ZCFixedString, NothingAllocates)
{
    ZCFixedString<4> tiny;
    ZCFixedString<1023> big;
    ZCFixedString<63> other("other");
    ZCFixedStringPair<31, 255> pair("name", "value");
    // Read after the first objects exist, so the stretch measured covers the edits, the copies and
    // the searches below.
    const long before = g_allocations.load();

    tiny += "abcdef";
    tiny << 12345 << true;
    // ' ' + 0 is an int, so this appends the number 32 and not a blank.
    big << "text " << -42 << ' ' + 0 << 7u << 1.25 << 2.5f << PDoubleWithPrecision(1.0, 3) << false
        << ZCFourCC(0x54455854u) << static_cast<const void*>(&big) << PCurrentDateAndTime();
    big += other;
    big += pair.m_value;
    ZCFixedString<1023> copy(big);
    copy = big;
    copy.erase(2, 5);
    // Results are summed into found so that every call's value is used; the sum itself has no
    // meaning.
    int found = copy.find("ue") + copy.rfind("e") + copy.find_last_of("x", 0) + copy.find_first_not_of("t");
    found += copy.compare(big) + (copy < big) + copy.case_insensitive_compare(other) + copy.ends_with("z");
    ZCFixedString<4> code = ZCFourCC(0x41424344u).GetString();
    found += static_cast<int>(ZCFourCC::stored_from_iter(code) & 1u);

    EXPECT_EQ(g_allocations.load(), before);
    EXPECT_NE(found, INT_MIN);

    // The counter itself sees a heap allocation.
    std::string onHeap(100, 'x');
    // Without this check an unchanged counter could simply mean that the replaced operators were
    // not in use. A hundred characters exceed the small-string buffer of the common standard
    // libraries.
    EXPECT_GT(g_allocations.load(), before);
}

TEST(ZCFixedStringPair, CutsEachTextToItsCapacity)
{
    // Each text is longer than its half of the pair, so the two limits are seen to apply
    // separately.
    const std::string longName(40, 'n'), longValue(300, 'v');
    ZCFixedStringPair<31, 255> p(longName.c_str(), longValue.c_str());
    EXPECT_EQ(p.m_name.length(), 31u);
    EXPECT_EQ(p.m_value.length(), 255u);
    ZCFixedStringPair<63, 127> q("gain", "0 dB");
    EXPECT_EQ(q.m_name, "gain");
    EXPECT_EQ(q.m_value, "0 dB");
    ZCFixedStringPair<63, 127> empty;
    EXPECT_TRUE(empty.m_name.empty());
}

TEST(ZCFourCC, TextFormBothWays)
{
    // The most significant byte is the first character: 0x54 is "T", 0x45 is "E".
    const ZCFourCC text(0x54455854u);
    ZCFixedString<4> s = text.GetString();
    EXPECT_EQ(s.length(), 4u);
    EXPECT_EQ(s, "TEXT");
    EXPECT_EQ(ZCFourCC::stored_from_iter(s), text);
    // Only the first four characters are read; "more" is ignored.
    EXPECT_EQ(ZCFourCC::stored_from_iter("TEXTmore").GetValue(), 0x54455854u);

    // A zero byte is kept as a character, but a C-string reader stops there.
    ZCFixedString<4> withZero = ZCFourCC(0x41004243u).GetString();
    // Initialising from the code keeps all four characters, while assigning the same code through
    // the base class in the append table stops at the zero byte and gives length 1.
    EXPECT_EQ(withZero.length(), 4u);
    EXPECT_STREQ(withZero.c_str(), "A");

    // Bytes above 127 count as unsigned; a short text is padded with zero bytes.
    EXPECT_EQ(ZCFourCC::stored_from_iter("\xFF\x80"
                                         "ab")
                  .GetValue(),
              0xFF806162u);
    // Reading stops at the terminator and the two low bytes stay zero, so nothing past the literal
    // is touched.
    EXPECT_EQ(ZCFourCC::stored_from_iter("AB").GetValue(), 0x41420000u);
    EXPECT_EQ(ZCFourCC::stored_from_iter(static_cast<const char*>(nullptr)).GetValue(), 0u);
}

TEST(ZURect, EqualityAndOverlap)
{
    // The order is top, left, bottom, right: width is 60 - 20 and height is 30 - 10.
    const ZURect<short> r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_TRUE(r == ZURect<short>(10, 20, 30, 60));
    EXPECT_FALSE(r == ZURect<short>(10, 20, 30, 61));
    EXPECT_TRUE(r != ZURect<short>(10, 20, 30, 61));

    // Touching edges do not overlap.
    ZURect<short> out(1, 1, 1, 1);
    EXPECT_FALSE(r.IsIntersecting(ZURect<short>(30, 20, 40, 60)));
    EXPECT_FALSE(r.GetIntersection(ZURect<short>(0, 60, 10, 70), out));
    EXPECT_TRUE(out == ZURect<short>());
    // The overlap takes the larger top and left and the smaller bottom and right: 25, 20, 30, 30.
    EXPECT_TRUE(r.GetIntersection(ZURect<short>(25, 0, 100, 30), out));
    EXPECT_TRUE(out == ZURect<short>(25, 20, 30, 30));

    // 100000 does not fit in a 16-bit short, so the width has to follow the coordinate type.
    const ZURect<int> big(0, 0, 100000, 100000);
    EXPECT_EQ(big.Width(), 100000);
}
