// XML value readers and writers: codes, booleans, numbers, points, sizes, rectangles, colours and
// vectors, and the numeric locale while float vectors are written.
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/xml/values/ZCStSetLocale.h"
#include "foundation/xml/values/ZUXMLPaths.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "foundation/xml/values/ZUXMLVectors.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::XML;

namespace
{

// Attributes go in list order, which lets a test put a competing name such as x after h and show
// that the choice between them does not depend on position.
CXMLElement WithAttribs(std::initializer_list<std::pair<const char*, const char*>> attribs)
{
    CXMLElement e("e");
    for (const auto& a : attribs)
        e.AddAttrib(a.first, a.second);
    return e;
}

// Sub-elements are allocated here and handed over by pointer; nothing in this helper deletes them.
// Repeated names are kept as separate children, which the "top" case in ReaderTable relies on.
CXMLElement WithSubs(std::initializer_list<std::pair<const char*, const char*>> subs)
{
    CXMLElement e("e");
    for (const auto& s : subs)
        e.push_back(new CXMLElement(s.first, s.second));
    return e;
}

// Writes the element as a document and parses it again.
CXMLElement ThroughText(const CXMLElement& element)
{
    CXMLTreeBuilder writer(const_cast<CXMLElement&>(element));
    std::string text;
    writer.WriteToString(text);
    CXMLElement back;
    CXMLTreeBuilder reader(back);
    // A parse failure is recorded without stopping the test, with the written document as its
    // message, and whatever was built is still returned.
    EXPECT_EQ(reader.BuildFromSingleBuffer(text.data(), text.size()), eNoErr) << text;
    return back;
}

} // namespace

TEST(XMLValues, FourCharacterCodes)
{
    // The first character sits in the highest byte, so "abcd" is 0x61626364. The table mixes plain
    // text with bytes outside ASCII, zero bytes, spaces and apostrophes, the last being the
    // quoting character of the written form and so the easiest to lose.
    const uint32_t codes[] = {0x61626364u /* abcd */,
                              0xA9E9FF80u,
                              0x27616227u /* 'ab' */,
                              0x61620000u,
                              0x20202020u,
                              0u,
                              0x27544351u /* 'TQC */,
                              0x54514327u /* TQC' */,
                              0x20756964u /* " uid" */,
                              0x54512020u /* "TQ  " */};
    for (uint32_t value : codes)
    {
        CXMLElement e("Code");
        WriteToXML_ZCFourCC(ZCFourCC(value), &e);
        ZCFourCC read;
        ReadFromXML_ZCFourCC(&e, read);
        EXPECT_EQ(read.GetValue(), value) << std::hex << value;
        // Through a document too, whose parser takes the apostrophes off a six-character text.
        ZCFourCC parsed(1);
        // The output starts at 1, a value absent from the table, so a reader that left it
        // untouched would fail here.
        CXMLElement back = ThroughText(e);
        ReadFromXML_ZCFourCC(&back, parsed);
        EXPECT_EQ(parsed.GetValue(), value) << std::hex << value;
    }
    CXMLElement e("Code");
    WriteToXML_ZCFourCC(ZCFourCC::stored_from_iter("abcd"), &e);
    EXPECT_EQ(e.GetText(), "'abcd'");

    struct Case
    {
        const char* text;
        uint32_t code;
    };
    // Short text fills up with zero bytes on the right ("ab" gives 0x61620000) and longer text is
    // cut after four characters. A leading apostrophe is dropped even without a closing one. Empty
    // text gives 0 and does not keep the 7 the output starts with.
    const Case cases[] = {{"ab", 0x61620000u},
                          {"abcd", 0x61626364u},
                          {"'abcd", 0x61626364u},
                          {"abcdef", 0x61626364u},
                          {"", 0u},
                          {"'ab'", 0x61620000u}};
    for (const Case& c : cases)
    {
        CXMLElement t("Code", c.text);
        ZCFourCC read(7);
        ReadFromXML_ZCFourCC(&t, read);
        EXPECT_EQ(read.GetValue(), c.code) << c.text;
    }
}

TEST(XMLValues, ReaderTable)
{
    struct BoolCase
    {
        const char* text;
        bool value;
    };
    // Only the exact lower-case words "false" and "no" read as false here. Other text counts as
    // true, including "0", "FALSE" and an empty string, so the comparison is case-sensitive and
    // not numeric.
    const BoolCase bools[] = {{"false", false}, {"no", false}, {"true", true},  {"yes", true},
                              {"", true},       {"No", true},  {"FALSE", true}, {"0", true}};
    for (const BoolCase& c : bools)
    {
        CXMLElement e("b", c.text);
        // Starting from the opposite value proves that the reader writes its output in each case.
        bool value = !c.value;
        ReadFromXML_Bool(&e, value);
        EXPECT_EQ(value, c.value) << c.text;
    }

    struct IntCase
    {
        const char* text;
        int value;
    };
    // Leading spaces are skipped and reading stops at the first character that does not fit, so
    // "12abc" gives 12 and "1,5" gives 1. Without leading digits the output keeps its 99.
    const IntCase ints[] = {{"42", 42}, {"  -7", -7}, {"12abc", 12}, {"abc", 99}, {"", 99}, {"1,5", 1}};
    for (const IntCase& c : ints)
    {
        CXMLElement e("i", c.text);
        int value = 99;
        ReadFromXML_Int(&e, value);
        EXPECT_EQ(value, c.value) << c.text;
    }
    // 70000 does not fit a 16-bit short. The output must keep 5 and not receive the wrapped value
    // 70000 - 65536 = 4464.
    CXMLElement tooBig("i", "70000");
    short s = 5;
    ReadFromXML_Int(&tooBig, s);
    EXPECT_EQ(s, 5);
    CXMLElement f("f", "2.5e1x");
    double d = 0;
    ReadFromXML_Float(&f, d);
    EXPECT_EQ(d, 25.0);
    CXMLElement notFloat("f", "x2.5");
    float fl = 3.0f;
    ReadFromXML_Float(&notFloat, fl);
    EXPECT_EQ(fl, 3.0f);

    ZCPoint2D<int> p(9, 9);
    CXMLElement xy = WithAttribs({{"x", "3"}, {"y", "4"}});
    ReadFromXML_ZCPoint(&xy, p);
    EXPECT_EQ(p, ZCPoint2D<int>(3, 4));
    // h takes precedence over x even though x comes later in the list; y is still accepted because
    // no v is present.
    CXMLElement hy = WithAttribs({{"h", "5"}, {"y", "6"}, {"x", "1"}});
    ReadFromXML_ZCPoint(&hy, p);
    EXPECT_EQ(p, ZCPoint2D<int>(5, 6));
    // With neither attributes nor sub-elements the point is reset to the origin, not left at the
    // (5, 6) of the previous read.
    CXMLElement none = WithAttribs({});
    ReadFromXML_ZCPoint(&none, p);
    EXPECT_EQ(p, ZCPoint2D<int>(0, 0));
    p = ZCPoint2D<int>(9, 9);
    // The names x and y count only as attributes. As sub-elements they are ignored, and the mere
    // presence of sub-elements prevents the reset to (0, 0).
    CXMLElement subXY = WithSubs({{"x", "1"}, {"y", "2"}});
    ReadFromXML_ZCPoint(&subXY, p);
    EXPECT_EQ(p, ZCPoint2D<int>(9, 9));
    // A coordinate that has no sub-element keeps its value, so h stays 9.
    CXMLElement subV = WithSubs({{"v", "2"}});
    ReadFromXML_ZCPoint(&subV, p);
    EXPECT_EQ(p, ZCPoint2D<int>(9, 2));

    ZURect<int> r;
    // ZURect takes top, left, bottom, right. The far edges are derived: bottom = 20 + 40 = 60 and
    // right = 10 + 30 = 40.
    CXMLElement sized = WithAttribs({{"left", "10"}, {"top", "20"}, {"width", "30"}, {"height", "40"}});
    ReadFromXML_ZURect(&sized, r);
    EXPECT_EQ(r, ZURect<int>(20, 10, 60, 40));
    // A width of 0 does not override the explicit right edge: right becomes 50, not left + 0 = 10.
    // The edges not named keep their values from the previous read.
    CXMLElement zeroWidth = WithAttribs({{"right", "50"}, {"width", "0"}});
    ReadFromXML_ZURect(&zeroWidth, r);
    EXPECT_EQ(r, ZURect<int>(20, 10, 60, 50));
    ZURect<short> rs(1, 2, 3, 4);
    // The last "top" wins, and height applies to that final top: bottom = 7 + 10 = 17, where the
    // first top would give 15. The unreadable left keeps its 2.
    CXMLElement rectSubs = WithSubs({{"top", "5"}, {"height", "10"}, {"top", "7"}, {"left", "x"}});
    ReadFromXML_ZURect(&rectSubs, rs);
    EXPECT_EQ(rs, ZURect<short>(7, 2, 17, 4));

    ZCRGBAColor c(1, 2, 3, 4);
    // An element with no content gives opaque white and replaces the earlier colour completely.
    CXMLElement plain = WithAttribs({});
    ReadFromXML_ZCRGBAColor(&plain, c);
    EXPECT_EQ(c, ZCRGBAColor(255, 255, 255, 255));
    // Numbers are reduced to their low eight bits, not clamped: 256 becomes 0 and -1 becomes 255.
    CXMLElement red = WithAttribs({{"red", "256"}, {"green", "-1"}, {"blue", "x"}, {"alpha", "128"}});
    ReadFromXML_ZCRGBAColor(&red, c);
    EXPECT_EQ(c, ZCRGBAColor(0, 255, 255, 128));
    c = ZCRGBAColor(1, 2, 3, 4);
    // Sub-element names are capitalised and case-sensitive, so "red" is ignored and red stays 1.
    // Alpha wraps to 300 - 256 = 44, and the absent blue keeps 3.
    CXMLElement colourSubs = WithSubs({{"Green", "20"}, {"Alpha", "300"}, {"red", "9"}});
    ReadFromXML_ZCRGBAColor(&colourSubs, c);
    EXPECT_EQ(c, ZCRGBAColor(1, 20, 3, 44));

    ZCSize2D<unsigned int> size(1, 2);
    CXMLElement sizeSubs = WithSubs({{"Height", "480"}, {"width", "9"}});
    ReadFromXML_ZCSize(&sizeSubs, size);
    EXPECT_EQ(size, ZCSize2D<unsigned int>(1, 480));
}

TEST(XMLValues, WritersAppendInTheirForms)
{
    // Three points go into one element and leave six attributes, so writers add and never replace.
    // Integers are written plainly, doubles with ten decimals and floats with five.
    CXMLElement e("e");
    WriteToXML_ZCPoint(ZCPoint2D<short>(-3, 4), &e);
    WriteToXML_ZCPoint(ZCPoint2D<double>(1.5, -0.25), &e);
    WriteToXML_ZCPoint(ZCPoint2D<float>(2.0f, 0.5f), &e);
    EXPECT_EQ(e.GetAttribText(), "h=\"-3\"\rv=\"4\"\rh=\"1.5000000000\"\rv=\"-0.2500000000\"\r"
                                 "h=\"2.00000\"\rv=\"0.50000\"\r");

    CXMLElement rect("r");
    // The rectangle is stored by size, not by far edges: width = 40 - 10 and height = 60 - 20.
    // Reading it back adds them to left and top again.
    WriteToXML_ZURect(ZURect<int>(20, 10, 60, 40), &rect);
    EXPECT_EQ(rect.GetAttribText(), "left=\"10\"\rtop=\"20\"\rwidth=\"30\"\rheight=\"40\"\r");
    ZURect<int> back;
    ReadFromXML_ZURect(&rect, back);
    EXPECT_EQ(back, ZURect<int>(20, 10, 60, 40));

    CXMLElement colour("c");
    WriteToXML_ZCRGBAColor(ZCRGBAColor(1, 2, 3, 255), &colour);
    EXPECT_EQ(colour.GetAttribText(), "red=\"1\"\rgreen=\"2\"\rblue=\"3\"\ralpha=\"255\"\r");

    CXMLElement size("s");
    // Sizes become sub-elements, Width before Height, so the second write lands at indices 2 and
    // 3.
    WriteToXML_ZCSize(ZCSize2D<double>(640, 480.5), &size);
    WriteToXML_ZCSize(ZCSize2D<unsigned short>(7, 8), &size);
    ASSERT_EQ(size.GetSubElementCount(), 4u);
    EXPECT_EQ(size.GetSubElement(0)->GetText(), "640.000000");
    EXPECT_EQ(size.GetSubElement(1)->GetText(), "480.500000");
    EXPECT_STREQ(size.GetSubElement(3)->GetName().c_str(), "Height");
    EXPECT_EQ(size.GetSubElement(3)->GetText(), "8");
    ZCSize2D<double> sizeBack;
    ReadFromXML_ZCSize(&size, sizeBack);
    EXPECT_EQ(sizeBack.width, 7.0); // the later Width wins
}

TEST(XMLVectors, WritingAndReading)
{
    std::vector<int> values;
    // 25 values cover two full lines of ten and a partial one. The tenth value of a line is
    // followed by a newline, the others by a space, including the very last.
    for (int i = 1; i <= 25; ++i)
        values.push_back(i);
    CXMLElement e("v");
    WriteToXML_Int_Vector(values, &e);
    EXPECT_EQ(e.GetText(), "1 2 3 4 5 6 7 8 9 10\n11 12 13 14 15 16 17 18 19 20\n21 22 23 24 25 ");
    // The existing 0 shows that reading appends: 1 + 25 elements, with the last value at index 25.
    std::vector<int> read{0};
    ReadFromXML_Int_Vector(&e, read);
    ASSERT_EQ(read.size(), 26u);
    EXPECT_EQ(read[25], 25);

    // Writing an empty vector must still clear the old text, or stale numbers would be read back
    // later.
    CXMLElement empty("v", "stale");
    WriteToXML_Int_Vector(std::vector<int>(), &empty);
    EXPECT_EQ(empty.GetText(), "");

    // Commas, semicolons and white space all separate, and a run of them counts as one. A piece
    // that is no number, such as "x7" or "+", yields 0 instead of being skipped, so positions are
    // preserved.
    CXMLElement mixed("v", "1, 2;3  4\t-5 x7 +");
    std::vector<short> shorts;
    ReadFromXML_Int_Vector(&mixed, shorts);
    EXPECT_EQ(shorts, (std::vector<short>{1, 2, 3, 4, -5, 0, 0}));

    // 4000000000 exceeds the signed 32-bit maximum of 2147483647, so both directions have to work
    // unsigned.
    std::vector<unsigned int> big{4000000000u, 1u};
    CXMLElement bigElement("v");
    WriteToXML_Int_Vector(big, &bigElement);
    std::vector<unsigned int> bigBack;
    ReadFromXML_Int_Vector(&bigElement, bigBack);
    EXPECT_EQ(bigBack, big);

    std::vector<TBitVector<unsigned int>> flags{TBitVector<unsigned int>(5),
                                                TBitVector<unsigned int>(0x80000000u)};
    CXMLElement flagElement("f");
    WriteToXML_Flags_Vector(flags, &flagElement);
    EXPECT_EQ(flagElement.GetText(), "5 2147483648 ");
    std::vector<TBitVector<unsigned int>> flagsBack;
    ReadFromXML_Flags_Vector(&flagElement, flagsBack);
    EXPECT_EQ(flagsBack, flags);

    CXMLElement floats("f", "1.5e3;0.25\n-2");
    std::vector<double> doubles;
    ReadFromXML_Float_Vector(&floats, doubles);
    EXPECT_EQ(doubles, (std::vector<double>{1500.0, 0.25, -2.0}));
    // 0.1f is not exactly 0.1. The text carries enough digits to show the stored value, which
    // makes the exact comparison after reading valid.
    std::vector<float> fvalues{0.1f, -3.0f};
    CXMLElement floatElement("f");
    WriteToXML_Float_Vector(fvalues, &floatElement);
    EXPECT_EQ(floatElement.GetText(), "0.10000000149011611938 -3 ");
    std::vector<float> fback;
    ReadFromXML_Float_Vector(&floatElement, fback);
    EXPECT_EQ(fback, fvalues);

    struct StringCase
    {
        const char* text;
        std::vector<std::string> pieces;
    };
    // Unlike the number vectors, adjacent separators enclose an empty piece, and a semicolon is
    // ordinary text. One trailing separator adds nothing, but a second one does: "a  " gives "a"
    // and "".
    const StringCase strings[] = {
        {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}}, {"a ", {"a"}},
        {"a  ", {"a", ""}},       {"", {}},          {"x;y z\tw\nv", {"x;y", "z", "w", "v"}}};
    for (const StringCase& c : strings)
    {
        CXMLElement s("s", c.text);
        std::vector<std::string> pieces;
        ReadFromXML_String_Vector(&s, pieces);
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(XMLVectors, FloatVectorIgnoresACommaDecimalLocale)
{
    // This changes the numeric locale for the whole process, so it has to be set back before the
    // test ends. The check on "1,5" confirms that the comma is really in use; otherwise the rest
    // would prove nothing.
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!german)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (package locales-all)";
    char number[32];
    std::snprintf(number, sizeof(number), "%.1f", 1.5);
    ASSERT_STREQ(number, "1,5");

    CXMLElement e("f");
    WriteToXML_Float_Vector(std::vector<double>{1.5, -0.25}, &e);
    EXPECT_EQ(e.GetText(), "1.5 -0.25 ");
    std::vector<double> back;
    ReadFromXML_Float_Vector(&e, back);
    EXPECT_EQ(back, (std::vector<double>{1.5, -0.25}));

    // Afterwards this thread formats with its locale again.
    std::snprintf(number, sizeof(number), "%.1f", 1.5);
    EXPECT_STREQ(number, "1,5");

    // While a guard is in force, only its own thread sees the "C" locale.
    {
        Utils::ZCStSetLocale guard("C");
        EXPECT_TRUE(guard.IsSwitched());
        EXPECT_STREQ(guard.GetPreviousName().c_str(), "de_DE.UTF-8");
        std::snprintf(number, sizeof(number), "%.1f", 1.5);
        EXPECT_STREQ(number, "1.5");
        std::string other;
        // Joining at once makes the captured string ready to read without a lock, while the guard
        // is still in force in the outer thread.
        std::thread(
            [&other]
            {
                char text[32];
                std::snprintf(text, sizeof(text), "%.1f", 1.5);
                other = text;
            })
            .join();
        EXPECT_EQ(other, "1,5");
    }
    std::setlocale(LC_NUMERIC, "C");

    // An unknown locale name is reported through IsSwitched and does not stop the test with an
    // exception.
    Utils::ZCStSetLocale unknown("xx_NO_SUCH_LOCALE");
    EXPECT_FALSE(unknown.IsSwitched());
}

TEST(XMLValues, PathsAsText)
{
    // The space in the folder name must survive as it is: the text is the plain path, without
    // quoting or escaping.
    FM::ZCStPath path("/tmp/some folder/file.xml");
    ASSERT_TRUE(path.IsValid());
    CXMLElement e("Path");
    WriteToXML_ZTPathRef(path, &e);
    EXPECT_EQ(e.GetText(), "/tmp/some folder/file.xml");
    FM::ZCStPath back;
    ReadFromXML_ZTPathRef(&e, back);
    EXPECT_TRUE(back == path);

    CXMLElement empty("Path", "");
    ReadFromXML_ZTPathRef(&empty, back);
    EXPECT_TRUE(back == path); // no valid path in the text: the output keeps its value
}
