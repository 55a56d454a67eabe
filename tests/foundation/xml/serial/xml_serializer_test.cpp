// The serialisers: one SerializeXML description written to a tree, through XML text and back, for
// every kind of content; and what the reader does with absent, filtered and malformed values.
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/codec/ZC16BytesID.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/xml/serial/ZCXMLSerializerReader.h"
#include "foundation/xml/serial/ZCXMLSerializerWriter.h"
#include "foundation/xml/serial/ZCXMLable.h"
#include "foundation/xml/serial/ZTIntConvertorBase.h"
#include "foundation/xml/serial/ZUXMLSerialize.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::XML;

namespace
{

// "Auto" and "Automatic" share the value 1, so reading accepts two names for it while writing has
// to settle on one.
const ZTEnumNames& Modes()
{
    static const ZTEnumNames names = {{"Off", 0}, {"Auto", 1}, {"Manual", 2}, {"Automatic", 1}};
    return names;
}

// A small object used both as a nested member and as a list item.
struct Child : ZCXMLable
{
    int number = 0;
    std::string label;
    void SerializeXML(ZCXMLSerializer& s) override
    {
        s.element_name("Number", 0);
        s.element_content(number);
        s.element_end();
        s.element_name("Label", 0);
        s.element_content(label);
        s.element_end();
    }
    bool operator==(const Child& o) const { return number == o.number && label == o.label; }
};

// Holds a member for each kind of content the tests cover. One `SerializeXML` serves both
// directions, so the names and the nesting used for writing are the ones looked for when reading.
struct AllSlots : ZCXMLable
{
    double d = 0;
    float f = 0;
    long long ll = 0;
    int i = 0;
    short sh = 0;
    unsigned long long ull = 0;
    unsigned int ui = 0;
    unsigned short us = 0;
    unsigned long ul = 0;
    bool b = false;
    bool flag = false;
    int mode = 0;
    ZCFixedString<31> attribName;
    short level = 0;
    int gain = 0;
    int kind = 0;
    ZCFixedString<15> fixed;
    std::string text;
    ZCFourCC code;
    ZC16BytesID id;
    Child child;
    std::vector<Child> items;
    int inner = 0;
    int tagged = 0;
    ZCPoint2D<double> point{0, 0};
    ZCPoint2D<int> ipoint{0, 0};
    ZCPoint2D<short> spoint{0, 0};
    ZCSize2D<double> size{0, 0};
    ZCSize2D<unsigned int> usize{0, 0};
    ZCSize2D<unsigned short> ssize{0, 0};
    ZURect<double> rect;
    ZURect<int> irect;
    ZURect<short> srect;
    FM::ZCStPath path;

    // The type of `value` picks the `element_content` overload. `element_name` opens the element
    // that the content call works on, and `element_end` closes it.
    template <typename T> void Scalar(ZCXMLSerializer& s, const char* name, T& value)
    {
        s.element_name(name, 0);
        s.element_content(value);
        s.element_end();
    }
    template <typename T> void Value(ZCXMLSerializer& s, const char* name, T& value)
    {
        s.element_name(name, 0);
        // The qualification is needed: inside this struct the member `SerializeXML` hides the free
        // functions of the same name, and a plain call would find the member alone.
        XML::SerializeXML(s, value);
        s.element_end();
    }

    void SerializeXML(ZCXMLSerializer& s) override
    {
        Scalar(s, "Double", d);
        Scalar(s, "Float", f);
        Scalar(s, "LongLong", ll);
        Scalar(s, "Int", i);
        Scalar(s, "Short", sh);
        Scalar(s, "ULongLong", ull);
        Scalar(s, "UInt", ui);
        Scalar(s, "UShort", us);
        Scalar(s, "ULong", ul);
        Scalar(s, "Bool", b);
        // Writing makes the element for true only. Reading a document without it leaves the member
        // as it was, so a false that was written does not turn a true member off.
        s.element_name_and_bool_if_exist("Flag", flag, true);
        s.element_end();
        s.element_name("Mode", 0);
        s.element_content_enum(mode, Modes());
        s.element_end();
        s.element_name("Attribs", 0);
        s.attrib_content("name", attribName);
        // The convertor is built on the member it stands for, so a number read from the attribute
        // lands in `level`.
        ZTIntConvertor<short> levelConvertor(level);
        s.attrib_content("level", levelConvertor);
        ZTIntConvertor<int> gainConvertor(gain);
        // The last argument is the default: a gain equal to 0 writes no attribute. Reading does
        // not apply that default; without the attribute a gain of 33 stays 33.
        s.attrib_content("gain", gainConvertor, 0);
        s.attrib_content_enum("kind", kind, Modes());
        s.element_end();
        Scalar(s, "Fixed", fixed);
        Scalar(s, "Text", text);
        Scalar(s, "Code", code);
        Scalar(s, "ID", id);
        s.element_name("Child", 0);
        s.element_content(child);
        s.element_end();
        // A writer returns the count it is given; a reader ignores it and returns the number of
        // "Item" elements in the current scope. The list may be resized only after this call.
        int n = s.get_num_array_elements("Item", static_cast<int>(items.size()));
        if (s.IsReading() && n > 0) // an absent list keeps the items
            items.resize(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k)
        {
            // The index selects among elements of the same name: with k = 1 the reader takes the
            // second "Item" of the scope.
            s.element_name("Item", k);
            s.element_content(items[static_cast<size_t>(k)]);
            s.element_end();
        }
        s.element_name("Group", 0);
        // Makes Group the scope, so that "Inner" is written into it and looked for in it.
        // `level_up` has to come before the `element_end` that closes Group itself.
        s.level_down();
        Scalar(s, "Inner", inner);
        s.level_up();
        s.element_end();
        s.element_name("Tagged", 0);
        // Writing puts type="b" on the element. Reading turns away an element whose type differs,
        // so this has to stand between the name and the content it guards.
        s.filter_by_attrib("type", "b");
        s.element_content(tagged);
        s.element_end();
        Value(s, "Point", point);
        Value(s, "IPoint", ipoint);
        Value(s, "SPoint", spoint);
        Value(s, "Size", size);
        Value(s, "USize", usize);
        Value(s, "SSize", ssize);
        Value(s, "Rect", rect);
        Value(s, "IRect", irect);
        Value(s, "SRect", srect);
        Value(s, "Path", path);
    }

    // Sets values that differ from the initial ones, many of them near a limit of their type or
    // holding characters that XML must escape, so that a lost or narrowed value shows.
    void Fill()
    {
        // This and the float below are sums of powers of two that fit in ten decimals, so they
        // come back from the text bit for bit and can be compared with ==.
        d = -1234.125;
        f = 0.375f;
        ll = -9000000000000000000LL;
        i = -2000000000;
        sh = -32000;
        // Above the largest signed 64-bit number, about 9.22e18, so a conversion through a signed
        // type would spoil it.
        ull = 18000000000000000000ULL;
        // Above 2147483647, the largest int; the 65000 below is likewise above the largest short,
        // 32767.
        ui = 4000000000u;
        us = 65000;
        ul = 10000000000ul; // needs all 64 bits of unsigned long here
        b = true;
        flag = true;
        mode = 2;
        attribName = "left & \"right\" <x>";
        level = -7;
        gain = 12;
        kind = 1;
        // Fills the 15-character field to its last place.
        fixed = "fifteen chars!!";
        text = "line one\nline two & <three>";
        code = ZCFourCC(0x58505374); // 'XPSt'
        id.Decode("AAECAwQFBgcICQoLDA0ODw==");
        child.number = 41;
        child.label = "child";
        // The first and last items differ in the number and the middle one in the label, so
        // swapped or merged items do not compare equal.
        items = {Child(), Child(), Child()};
        items[0].number = 1;
        items[1].label = "second";
        items[2].number = 3;
        inner = 99;
        tagged = 5;
        point = {1.5, -2.25};
        ipoint = {3, -4};
        spoint = {5, 6};
        size = {640.5, 480.25};
        usize = {1920, 1080};
        ssize = {32, 16};
        rect.left = 1.5;
        rect.top = 2.5;
        rect.right = 11.5;
        rect.bottom = 22.5;
        irect.left = -10;
        irect.top = -20;
        irect.right = 30;
        irect.bottom = 40;
        srect.left = 1;
        srect.top = 2;
        srect.right = 3;
        srect.bottom = 4;
        path = FM::ZCStPath("/Library/Application Support/Zefra/x.xml");
    }
};

// Uses EXPECT for the members so that one run reports the differing ones together instead of
// stopping at the first.
void ExpectSame(const AllSlots& a, const AllSlots& b)
{
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.f, b.f);
    EXPECT_EQ(a.ll, b.ll);
    EXPECT_EQ(a.i, b.i);
    EXPECT_EQ(a.sh, b.sh);
    EXPECT_EQ(a.ull, b.ull);
    EXPECT_EQ(a.ui, b.ui);
    EXPECT_EQ(a.us, b.us);
    EXPECT_EQ(a.ul, b.ul);
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_STREQ(a.attribName.c_str(), b.attribName.c_str());
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.gain, b.gain);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_STREQ(a.fixed.c_str(), b.fixed.c_str());
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.code.GetValue(), b.code.GetValue());
    EXPECT_EQ(a.id.Encode(), b.id.Encode());
    EXPECT_TRUE(a.child == b.child);
    // ASSERT stops here on different sizes; the loop below would otherwise index past the end of
    // the shorter list.
    ASSERT_EQ(a.items.size(), b.items.size());
    for (size_t k = 0; k < a.items.size(); ++k)
        EXPECT_TRUE(a.items[k] == b.items[k]) << k;
    EXPECT_EQ(a.inner, b.inner);
    EXPECT_EQ(a.tagged, b.tagged);
    EXPECT_TRUE(a.point == b.point);
    EXPECT_TRUE(a.ipoint == b.ipoint);
    EXPECT_TRUE(a.spoint == b.spoint);
    EXPECT_EQ(a.size.width, b.size.width);
    EXPECT_EQ(a.size.height, b.size.height);
    EXPECT_EQ(a.usize.width, b.usize.width);
    EXPECT_EQ(a.ssize.height, b.ssize.height);
    EXPECT_EQ(a.rect.left, b.rect.left);
    EXPECT_EQ(a.rect.bottom, b.rect.bottom);
    EXPECT_EQ(a.irect.left, b.irect.left);
    EXPECT_EQ(a.irect.right, b.irect.right);
    EXPECT_EQ(a.srect.top, b.srect.top);
    EXPECT_EQ(a.srect.bottom, b.srect.bottom);
    EXPECT_STREQ(a.path.c_str(), b.path.c_str());
}

// Returns the first direct sub-element of that name, or null when there is none. Null slots are
// skipped. Deeper elements are not searched, which is what lets a test show that "Inner" went into
// Group and not into the root.
const CXMLElement* Sub(const CXMLElement& parent, const char* name)
{
    for (const CXMLElement* e : parent.GetSubElements())
        if (e != nullptr && e->GetName() == name)
            return e;
    return nullptr;
}

} // namespace

TEST(XMLSerializer, EverySlotSurvivesWritingAndReadingBackThroughXMLText)
{
    AllSlots written;
    written.Fill();
    CXMLElement root("Root", "");
    // `WriteToXML` returns the element it was handed.
    EXPECT_EQ(written.WriteToXML(&root), &root);

    // Through the document text, as a file would hold it.
    std::string text;
    CXMLTreeBuilder(root).WriteToString(text);
    CXMLElement parsed;
    ASSERT_EQ(CXMLTreeBuilder(parsed).BuildFromSingleBuffer(text.data(), text.size()), eNoErr) << text;

    // Starts from the initial values, so the filled values found in it afterwards must have come
    // from the parsed text.
    AllSlots read;
    read.ReadFromXML(&parsed);
    ExpectSame(written, read);
}

TEST(XMLSerializer, WrittenTexts)
{
    AllSlots object;
    object.Fill();
    CXMLElement root("Root", "");
    object.WriteToXML(&root);
    // Floating-point numbers are written with ten decimals, trailing zeros included.
    EXPECT_EQ(Sub(root, "Double")->GetText(), "-1234.1250000000");
    EXPECT_EQ(Sub(root, "Float")->GetText(), "0.3750000000");
    EXPECT_EQ(Sub(root, "Bool")->GetText(), "true");
    EXPECT_EQ(Sub(root, "Code")->GetText(), "XPSt");
    EXPECT_EQ(Sub(root, "Mode")->GetText(), "Manual");
    EXPECT_NE(Sub(root, "Flag"), nullptr);
    const CXMLElement* attribs = Sub(root, "Attribs");
    ZCFixedString<63> kind;
    ASSERT_TRUE(attribs->GetAttrib("kind", kind));
    EXPECT_STREQ(kind.c_str(), "Auto"); // the first name in map order with the value
    // The gain is 12 here, not the default 0, so the attribute is present.
    EXPECT_TRUE(attribs->AttribExists("gain"));
    // Nested objects and level_down put their elements inside.
    EXPECT_NE(Sub(*Sub(root, "Child"), "Number"), nullptr);
    EXPECT_NE(Sub(*Sub(root, "Group"), "Inner"), nullptr);
    EXPECT_EQ(Sub(root, "Inner"), nullptr);
    ZCFixedString<7> type;
    // The attribute comes from `filter_by_attrib`, which on writing marks the element instead of
    // testing it.
    EXPECT_TRUE(Sub(root, "Tagged")->GetAttrib("type", type));
    EXPECT_STREQ(type.c_str(), "b");
}

TEST(XMLSerializer, DefaultsFlagsAndEnumsThatWriteNothing)
{
    AllSlots object;
    object.Fill();
    object.gain = 0;     // equals the default: no attribute
    object.flag = false; // the flag element marks true only
    object.mode = 7;     // no name: no text
    object.attribName = "";
    CXMLElement root("Root", "");
    object.WriteToXML(&root);
    EXPECT_FALSE(Sub(root, "Attribs")->AttribExists("gain"));
    // An empty attribute text is left out altogether, not written as name="".
    EXPECT_FALSE(Sub(root, "Attribs")->AttribExists("name"));
    EXPECT_EQ(Sub(root, "Flag"), nullptr);
    // The Mode element itself is still made; only its text is empty, since no entry of `Modes` has
    // the value 7.
    EXPECT_EQ(Sub(root, "Mode")->GetText(), "");

    // Read back into an object with other values: what was not written stays.
    AllSlots other;
    other.gain = 33;
    other.flag = true;
    other.mode = 1;
    other.attribName = "kept";
    other.ReadFromXML(&root);
    EXPECT_EQ(other.gain, 33);
    EXPECT_TRUE(other.flag);
    EXPECT_EQ(other.mode, 1);
    EXPECT_STREQ(other.attribName.c_str(), "kept");
}

TEST(XMLSerializer, AbsentFilteredAndMalformedValuesLeaveMembersUnchanged)
{
    // `original` is the untouched reference; `object`, filled alike, is the one that is read into
    // twice.
    AllSlots original;
    original.Fill();
    AllSlots object;
    object.Fill();
    // With no sub-elements at all the item count is 0, and the guard in `AllSlots::SerializeXML`
    // keeps the three items instead of resizing the list to nothing.
    CXMLElement empty("Root", "");
    object.ReadFromXML(&empty);
    ExpectSame(original, object);

    // A number with trailing letters, a negative value for an unsigned member, empty contents,
    // unknown enum names, a filtered element, a list shorter than the one held, and an Inner one
    // level too deep.
    const char* document = "<Root><Int>12abc</Int><UInt>-5</UInt><Short></Short><Code></Code>"
                           "<Mode>Nonsense</Mode><Tagged type=\"a\">77</Tagged>"
                           "<Attribs kind=\"Nonsense\" level=\"x\"/><Item><Number>8</Number></Item>"
                           "<Group><Other><Inner>5</Inner></Other></Group></Root>";
    CXMLElement root;
    ASSERT_EQ(CXMLTreeBuilder(root).BuildFromSingleBuffer(document, std::strlen(document)), eNoErr);
    object.ReadFromXML(&root);
    EXPECT_EQ(object.i, original.i);
    EXPECT_EQ(object.ui, original.ui);
    EXPECT_EQ(object.sh, original.sh);
    EXPECT_EQ(object.code.GetValue(), original.code.GetValue());
    EXPECT_EQ(object.mode, original.mode);
    EXPECT_EQ(object.tagged, original.tagged); // filtered out: wrong attribute value
    EXPECT_EQ(object.kind, original.kind);
    EXPECT_EQ(object.level, 0);              // an attribute that is no number reads as 0
    EXPECT_EQ(object.inner, original.inner); // only direct sub-elements of the scope count
    // A list that is present does replace the size: three items become one, and the first item's
    // number goes from 1 to 8.
    ASSERT_EQ(object.items.size(), 1u);
    EXPECT_EQ(object.items[0].number, 8);
}

TEST(XMLSerializer, ArrayCountsSeeOnlyTheCurrentScope)
{
    const char* document = "<Root><Item/><Item/><Box><Item/><Item/><Item/></Box></Root>";
    CXMLElement root;
    ASSERT_EQ(CXMLTreeBuilder(root).BuildFromSingleBuffer(document, std::strlen(document)), eNoErr);
    ZCXMLSerializerReader reader(&root);
    // The 100 stands for a count the caller might hold; the reader's answer comes from the
    // document, and the three items inside Box are not added to the two outside.
    EXPECT_EQ(reader.get_num_array_elements("Item", 100), 2);
    reader.element_name("Box", 0);
    reader.level_down();
    EXPECT_EQ(reader.get_num_array_elements("Item", 100), 3);
    reader.level_up();
    EXPECT_EQ(reader.get_num_array_elements("Item", 100), 2);
    reader.element_name("Missing", 0);
    EXPECT_EQ(reader.GetCurrentElement(), nullptr);
    EXPECT_FALSE(reader.can_do_element_content_from_pointer(&root));
    // The scope is entered even though no element was found, so a description can call
    // `level_down` and `level_up` in pairs without asking whether the element exists.
    reader.level_down(); // over nothing: an empty scope
    EXPECT_EQ(reader.get_num_array_elements("Item", 100), 0);
    reader.level_up();
    // While reading, a null pointer means that the object has to be made before its content can be
    // read; a pointer that is set is reused.
    EXPECT_TRUE(reader.need_to_allocate(nullptr));
    EXPECT_FALSE(reader.need_to_allocate(&root));

    CXMLElement out("Out", "");
    ZCXMLSerializerWriter writer(&out);
    EXPECT_EQ(writer.get_num_array_elements("Item", 4), 4);
    // A writer has nothing to allocate, and a null pointer gives it no content to write.
    EXPECT_FALSE(writer.need_to_allocate(nullptr));
    EXPECT_FALSE(writer.can_do_element_content_from_pointer(nullptr));
    writer.element_name("Note", 0);
    writer.element_content("plain text");
    writer.element_end();
    EXPECT_EQ(Sub(out, "Note")->GetText(), "plain text");
    // After `element_end` the writer is back at the element it was built on.
    EXPECT_EQ(writer.GetCurrentElement(), &out);
}

namespace
{

struct CodeHolder : ZCXMLable
{
    ZCFourCC code;
    void SerializeXML(ZCXMLSerializer& s) override
    {
        s.element_name("Code", 0);
        s.element_content(code);
        s.element_end();
    }
};

// The code read from a document whose Code element holds text.
ZCFourCC ReadCode(const std::string& text)
{
    // The text goes in as it stands, so it must not hold characters such as < or & that are markup
    // in XML; apostrophes are fine in element text.
    const std::string document = "<Root><Code>" + text + "</Code></Root>";
    CXMLElement root;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // code.
    EXPECT_EQ(CXMLTreeBuilder(root).BuildFromSingleBuffer(document.data(), document.size()), eNoErr);
    CodeHolder holder;
    // A preset that none of the expected codes equals, so a code left unread cannot pass, not even
    // where 0 is expected.
    holder.code = ZCFourCC(0x3F3F3F3F);
    holder.ReadFromXML(&root);
    return holder.code;
}

} // namespace

// A code keeps its four bytes through the text, blanks and an apostrophe at either end included, and
// the texts written before read as they did (a text between apostrophes is a shorter code quoted, so
// a code between apostrophes gets one more at its end).
TEST(XMLSerializer, FourCharacterCodesKeepTheirFourBytes)
{
    struct Row
    {
        uint32_t code;
        const char* text; // as written
    };
    // Blanks inside stay bare, as in "a  b", while a blank at an end calls for quotes. Trailing
    // zero bytes are dropped: 0x61620000 is written as "ab", and a code of zeros as an empty pair.
    // 0x27616227 is 'ab' with its own apostrophes, so it gets a pair around it and one more at the
    // end, seven characters. The byte E9 becomes the two UTF-8 bytes C3 A9.
    const Row rows[] = {{0x54514353, "TQCS"},
                        {0x20756964, "' uid'"},
                        {0x54512020, "'TQ  '"},
                        {0x27616263, "''abc'"},
                        {0x61626327, "'abc''"},
                        {0x27616227, "''ab'''"},
                        {0x61620000, "ab"},
                        {0x20202020, "'    '"},
                        {0x61202062, "a  b"},
                        {0xE9207820, "'\xC3\xA9 x '"},
                        {0, "''"}};
    for (const Row& row : rows)
    {
        // The checks of the rows share their line numbers, so the trace tells which row failed.
        SCOPED_TRACE(row.text);
        CodeHolder written;
        written.code = ZCFourCC(row.code);
        CXMLElement root("Root", "");
        written.WriteToXML(&root);
        EXPECT_EQ(Sub(root, "Code")->GetText(), row.text);
        std::string text;
        CXMLTreeBuilder(root).WriteToString(text);
        CXMLElement parsed;
        ASSERT_EQ(CXMLTreeBuilder(parsed).BuildFromSingleBuffer(text.data(), text.size()), eNoErr) << text;
        CodeHolder read;
        read.ReadFromXML(&parsed);
        EXPECT_EQ(read.code.GetValue(), row.code);
    }
    // Texts of older files.
    EXPECT_EQ(ReadCode("TQCS").GetValue(), 0x54514353u);
    EXPECT_EQ(ReadCode("'TQCS'").GetValue(), 0x54514353u);
    EXPECT_EQ(ReadCode("ab").GetValue(), 0x61620000u);
    EXPECT_EQ(ReadCode("'ab'").GetValue(), 0x61620000u);
    EXPECT_EQ(ReadCode("Ab'c").GetValue(), 0x41622763u);
    EXPECT_EQ(ReadCode("'").GetValue(), 0u);
}

namespace
{

// Puts a field of limited length next to an unbounded one, so the same kind of text can be read
// with and without a cut.
struct TextHolder : ZCXMLable
{
    ZCFixedString<15> fixed;
    std::string text;
    void SerializeXML(ZCXMLSerializer& s) override
    {
        s.element_name("Fixed", 0);
        s.element_content(fixed);
        s.element_end();
        s.element_name("Text", 0);
        s.element_content(text);
        s.element_end();
    }
};

// The holder read from a document, through the document's text.
void ReadTexts(const std::string& document, TextHolder& holder)
{
    CXMLElement root;
    ASSERT_EQ(CXMLTreeBuilder(root).BuildFromSingleBuffer(document.data(), document.size()), eNoErr);
    holder.ReadFromXML(&root);
}

} // namespace

// What a text field reads, written and read again, reads the same: a text cut to its field at blanks
// or at a quoted code, and a four-character text with blanks at an end (read from between
// apostrophes).
TEST(XMLSerializer, TextsReadWriteAndReadBackTheSame)
{
    struct Row
    {
        const char* fixed;     // the document's text for the 15-character field
        const char* text;      // and for the unbounded one
        const char* readFixed; // what the field holds
        const char* readText;
    };
    // The first row's first 15 characters are "Vendor name" and four blanks, and the field keeps
    // the eleven without the blanks. In the second row they are 'abcd' and nine blanks, which
    // leaves a quoted code, and its quotes are removed. "exactly fifteen" fits without a cut.
    const Row rows[] = {
        {"Vendor name    and more", "plain", "Vendor name", "plain"},
        {"'abcd'         and more", "' ab '", "abcd", " ab "},
        {"' ab '", "'    '", " ab ", "    "},
        {"exactly fifteen", "x", "exactly fifteen", "x"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.fixed);
        TextHolder first;
        ReadTexts(std::string("<Root><Fixed>") + row.fixed + "</Fixed><Text>" + row.text + "</Text></Root>",
                  first);
        EXPECT_STREQ(first.fixed.c_str(), row.readFixed);
        EXPECT_EQ(first.text, row.readText);

        CXMLElement root("Root", "");
        first.WriteToXML(&root);
        std::string written;
        CXMLTreeBuilder(root).WriteToString(written);
        TextHolder second;
        ReadTexts(written, second);
        // Compared with the first reading and not with the document, since the cut has already
        // lost a part of the document's text.
        EXPECT_STREQ(second.fixed.c_str(), first.fixed.c_str()) << written;
        EXPECT_EQ(second.text, first.text) << written;
    }
}
