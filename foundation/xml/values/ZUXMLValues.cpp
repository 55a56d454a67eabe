// Typed values in XML elements.
#include "foundation/xml/values/ZUXMLValues.h"

#include <cstring>
#include <locale>
#include <sstream>

namespace zxZefraV9_7
{
namespace XML
{

namespace
{

// Reads a number from the start of the text; false (value untouched) when there is none.
template <typename T> bool ReadNumber(const char* text, T& value)
{
    std::istringstream in(text);
    // The classic locale keeps the decimal point a point, whatever global C++ locale the process
    // has set.
    in.imbue(std::locale::classic());
    T read;
    // Extraction skips leading blanks and stops at the first character that can't continue the
    // number, so "12;7" reads as 12. A number outside the range of T fails as well: "70000" read
    // as a short leaves the caller's value alone.
    if (!(in >> read))
        return false;
    value = read;
    return true;
}

// The element must not be null here; the readers that call this return early on null. An absent
// attribute and one that holds no number both give false and leave the value untouched.
template <typename T> bool ReadAttribNumber(const CXMLElement* element, const char* name, T& value)
{
    ZCFixedString<127> text;
    return element->GetAttrib(name, text) && ReadNumber(text.c_str(), value);
}

// Appends without looking for an attribute of the same name. Writing twice into one element
// therefore leaves both values there, and lookups see the older one.
template <typename T> void AddNumberAttrib(CXMLElement* element, const char* name, T value)
{
    ZCFixedString<63> text;
    text << value;
    element->AddAttrib(name, text.c_str());
}

} // namespace

// Takes the code's bytes from the most significant down and writes each as one character, with
// bytes from 0x80 up as two UTF-8 bytes. ReadFromXML_ZCFourCC undoes this, so a change to the
// quoting or the encoding has to be made in both.
std::string FourCCToXMLText(const ZCFourCC& code, bool quoted)
{
    const uint32_t value = code.GetValue();
    const auto byte = [value](int i) { return static_cast<unsigned char>(value >> (24 - 8 * i)); };
    const bool whole = byte(0) && byte(1) && byte(2) && byte(3);
    const auto edge = [](unsigned char c)
    { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '\''; };
    // Blanks at either end would be trimmed and apostrophes taken for quotes: such a code is quoted.
    quoted = quoted || (whole && (edge(byte(0)) || edge(byte(3))));
    std::string text;
    if (quoted)
        text += '\'';
    for (int i = 0; i < 4; ++i)
    {
        const unsigned char c = byte(i);
        // A zero byte ends the text. The reader fills up with zero bytes again, so 0x41420000 is
        // written as 'AB' and comes back the same.
        if (c == 0)
            break;
        if (c < 0x80)
            text += static_cast<char>(c);
        else
        {
            // The two bytes carry the upper two and the lower six bits: 0xE9 becomes 0xC3 0xA9.
            // For a single byte the first can only be 0xC2 or 0xC3, which is what the reader tests
            // for.
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    if (quoted)
        text += '\'';
    // Six characters between apostrophes lose them to the tree builder, and a code that is itself
    // between apostrophes would then read as a shorter one quoted: one more apostrophe keeps the
    // text longer, and the reader stops after four characters.
    if (quoted && text.size() == 6 && byte(0) == '\'' && byte(3) == '\'')
        text += '\'';
    return text;
}

CXMLElement* WriteToXML_ZCFourCC(const ZCFourCC& code, CXMLElement* element)
{
    if (!element)
        return element;
    element->SetText(FourCCToXMLText(code, true));
    return element;
}

// Accepts a code with or without apostrophes. A null element leaves the code unchanged, while an
// empty text sets it to zero.
void ReadFromXML_ZCFourCC(const CXMLElement* element, ZCFourCC& code)
{
    if (!element)
        return;
    const std::string& text = element->GetText();
    // Four plain characters are the code's four bytes as they stand: what a document gives for a
    // code written between apostrophes, which the tree builder takes off. A text that is itself
    // between apostrophes is a shorter code quoted, and reads as below.
    if (text.size() == 4 && !(text[0] == '\'' && text[3] == '\''))
    {
        uint32_t plain = 0;
        bool ok = true;
        for (size_t i = 0; ok && i < 4; ++i)
        {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            // A zero or non-ASCII byte means that four bytes are not four plain characters, so the
            // text is decoded below instead. The bytes 0xC3 0xA9 0x41 0x42, for example, are three
            // characters and give 0xE9414200.
            ok = c != 0 && c < 0x80;
            plain = (plain << 8) | c;
        }
        if (ok)
        {
            code = ZCFourCC(plain);
            return;
        }
    }
    size_t pos = 0;
    size_t end = text.size();
    if (end > 0 && text[0] == '\'')
    {
        pos = 1;
        // A closing apostrophe after at most four characters is no part of the code.
        if (end > pos && text[end - 1] == '\'')
        {
            size_t chars = 0;
            // Counts characters, not bytes, by passing over UTF-8 continuation bytes (10xxxxxx).
            // 'abcd' has four between its apostrophes and loses the closing one. The
            // seven-character text that FourCCToXMLText makes for a code itself between
            // apostrophes counts five, so its end stays and the loop below takes the first four.
            for (size_t i = pos; i + 1 < end; ++i)
                if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
                    ++chars;
            if (chars <= 4)
                --end;
        }
    }
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
    {
        uint32_t byte = 0;
        if (pos < end)
        {
            unsigned char c = static_cast<unsigned char>(text[pos]);
            unsigned char next = pos + 1 < end ? static_cast<unsigned char>(text[pos + 1]) : 0;
            // Only these two lead bytes encode the values 0x80 to 0xFF. With 0xC3 0xA9, the low
            // two bits of the first give 0xC0 and the low six of the second 0x29, together 0xE9.
            // Any other byte, and a lead byte with no continuation after it, is taken as it
            // stands.
            if ((c == 0xC2 || c == 0xC3) && (next & 0xC0) == 0x80)
            {
                byte = static_cast<uint32_t>(((c & 0x03) << 6) | (next & 0x3F));
                pos += 2;
            }
            else
            {
                byte = c;
                pos += 1;
            }
        }
        // Shifts on all four passes even when the text has run out, so a short code stays at the
        // high end, padded with zeros.
        value = (value << 8) | byte;
    }
    code = ZCFourCC(value);
}

void ReadFromXML_Bool(const CXMLElement* element, bool& value)
{
    if (!element)
        return;
    const std::string& text = element->GetText();
    // Compared exactly: any text other than these two, an empty one included, gives true.
    value = !(text == "false" || text == "no");
}

template <typename T> void ReadFromXML_Int(const CXMLElement* element, T& value)
{
    if (element)
        ReadNumber(element->GetText().c_str(), value);
}

template <typename T> void ReadFromXML_Float(const CXMLElement* element, T& value)
{
    if (element)
        ReadNumber(element->GetText().c_str(), value);
}

// The template bodies are in this source file, so other source files can link only to the types
// instantiated here. A further type needs its own line, and the same holds for the lists below.
template void ReadFromXML_Int<short>(const CXMLElement*, short&);
template void ReadFromXML_Int<unsigned short>(const CXMLElement*, unsigned short&);
template void ReadFromXML_Int<int>(const CXMLElement*, int&);
template void ReadFromXML_Int<unsigned int>(const CXMLElement*, unsigned int&);
template void ReadFromXML_Int<long>(const CXMLElement*, long&);
template void ReadFromXML_Float<float>(const CXMLElement*, float&);
template void ReadFromXML_Float<double>(const CXMLElement*, double&);

template <typename T> CXMLElement* WriteToXML_ZCPoint(const ZCPoint2D<T>& point, CXMLElement* element)
{
    if (element)
    {
        AddNumberAttrib(element, "h", point.h);
        AddNumberAttrib(element, "v", point.v);
    }
    return element;
}

template <typename T> void ReadFromXML_ZCPoint(const CXMLElement* element, ZCPoint2D<T>& point)
{
    if (!element)
        return;
    // An element without sub-elements is read from its attributes, where a missing coordinate
    // becomes 0. In the sub-element form a missing coordinate keeps the value the caller passed
    // in.
    if (element->GetSubElements().empty())
    {
        point.h = 0;
        point.v = 0;
        // The name "x" is tried only when "h" is absent. An "h" that holds no number leaves the
        // coordinate at 0 even if "x" is there.
        if (element->AttribExists("h"))
            ReadAttribNumber(element, "h", point.h);
        else
            ReadAttribNumber(element, "x", point.h);
        if (element->AttribExists("v"))
            ReadAttribNumber(element, "v", point.v);
        else
            ReadAttribNumber(element, "y", point.v);
        return;
    }
    for (const CXMLElement* sub : element->GetSubElements())
    {
        if (!sub)
            continue;
        if (sub->GetName() == "h")
            ReadNumber(sub->GetText().c_str(), point.h);
        else if (sub->GetName() == "v")
            ReadNumber(sub->GetText().c_str(), point.v);
    }
}

template CXMLElement* WriteToXML_ZCPoint<int>(const ZCPoint2D<int>&, CXMLElement*);
template CXMLElement* WriteToXML_ZCPoint<short>(const ZCPoint2D<short>&, CXMLElement*);
template CXMLElement* WriteToXML_ZCPoint<unsigned short>(const ZCPoint2D<unsigned short>&, CXMLElement*);
template CXMLElement* WriteToXML_ZCPoint<float>(const ZCPoint2D<float>&, CXMLElement*);
template CXMLElement* WriteToXML_ZCPoint<double>(const ZCPoint2D<double>&, CXMLElement*);
template void ReadFromXML_ZCPoint<int>(const CXMLElement*, ZCPoint2D<int>&);
template void ReadFromXML_ZCPoint<short>(const CXMLElement*, ZCPoint2D<short>&);
template void ReadFromXML_ZCPoint<unsigned short>(const CXMLElement*, ZCPoint2D<unsigned short>&);
template void ReadFromXML_ZCPoint<float>(const CXMLElement*, ZCPoint2D<float>&);
template void ReadFromXML_ZCPoint<double>(const CXMLElement*, ZCPoint2D<double>&);

namespace
{

CXMLElement* NewSizeElement(const char* name, double value)
{
    // Fixed notation avoids an exponent: 1234567.5 is written as 1234567.500000, where the
    // stream's default would give 1.23457e+06.
    return new CXMLElement(name, value, std::fixed);
}
CXMLElement* NewSizeElement(const char* name, unsigned int value)
{
    return new CXMLElement(name, value);
}
CXMLElement* NewSizeElement(const char* name, unsigned short value)
{
    return new CXMLElement(name, value);
}

} // namespace

template <typename T> CXMLElement* WriteToXML_ZCSize(const ZCSize2D<T>& size, CXMLElement* element)
{
    if (element)
    {
        // The element takes ownership of both new sub-elements. They are appended to those it
        // already has.
        element->push_back(NewSizeElement("Width", size.width));
        element->push_back(NewSizeElement("Height", size.height));
    }
    return element;
}

template <typename T> void ReadFromXML_ZCSize(const CXMLElement* element, ZCSize2D<T>& size)
{
    if (!element)
        return;
    // Order doesn't matter, and a side that is missing or unreadable keeps the caller's value. If
    // a name is repeated, the last readable one counts.
    for (const CXMLElement* sub : element->GetSubElements())
    {
        if (!sub)
            continue;
        if (sub->GetName() == "Width")
            ReadNumber(sub->GetText().c_str(), size.width);
        else if (sub->GetName() == "Height")
            ReadNumber(sub->GetText().c_str(), size.height);
    }
}

template CXMLElement* WriteToXML_ZCSize<unsigned int>(const ZCSize2D<unsigned int>&, CXMLElement*);
template CXMLElement* WriteToXML_ZCSize<unsigned short>(const ZCSize2D<unsigned short>&, CXMLElement*);
template CXMLElement* WriteToXML_ZCSize<double>(const ZCSize2D<double>&, CXMLElement*);
template void ReadFromXML_ZCSize<unsigned int>(const CXMLElement*, ZCSize2D<unsigned int>&);
template void ReadFromXML_ZCSize<unsigned short>(const CXMLElement*, ZCSize2D<unsigned short>&);
template void ReadFromXML_ZCSize<double>(const CXMLElement*, ZCSize2D<double>&);

template <typename T> CXMLElement* WriteToXML_ZURect(const ZURect<T>& rect, CXMLElement* element)
{
    if (element)
    {
        AddNumberAttrib(element, "left", rect.left);
        AddNumberAttrib(element, "top", rect.top);
        // The size is stored in place of the right and bottom edges; ReadFromXML_ZURect adds it to
        // left and top again.
        AddNumberAttrib(element, "width", rect.Width());
        AddNumberAttrib(element, "height", rect.Height());
    }
    return element;
}

template <typename T> void ReadFromXML_ZURect(const CXMLElement* element, ZURect<T>& rect)
{
    if (!element)
        return;
    T width = 0;
    T height = 0;
    // The names and the targets below run in parallel, so both must keep the same order. Width and
    // height go to locals, where 0 stands for not given.
    const char* const names[6] = {"left", "top", "right", "bottom", "width", "height"};
    T* const parts[6] = {&rect.left, &rect.top, &rect.right, &rect.bottom, &width, &height};
    if (element->GetSubElements().empty())
    {
        for (int i = 0; i < 6; ++i)
            ReadAttribNumber(element, names[i], *parts[i]);
    }
    else
    {
        for (const CXMLElement* sub : element->GetSubElements())
        {
            if (!sub)
                continue;
            for (int i = 0; i < 6; ++i)
                if (sub->GetName() == names[i])
                    ReadNumber(sub->GetText().c_str(), *parts[i]);
        }
    }
    // Done only after every part is read, since width may come before left in the document. A
    // nonzero size wins over an explicit edge: left 10, right 100 and width 30 give right 40.
    if (width != 0)
        rect.right = static_cast<T>(rect.left + width);
    if (height != 0)
        rect.bottom = static_cast<T>(rect.top + height);
}

template CXMLElement* WriteToXML_ZURect<int>(const ZURect<int>&, CXMLElement*);
template CXMLElement* WriteToXML_ZURect<short>(const ZURect<short>&, CXMLElement*);
template CXMLElement* WriteToXML_ZURect<double>(const ZURect<double>&, CXMLElement*);
template void ReadFromXML_ZURect<int>(const CXMLElement*, ZURect<int>&);
template void ReadFromXML_ZURect<short>(const CXMLElement*, ZURect<short>&);
template void ReadFromXML_ZURect<double>(const CXMLElement*, ZURect<double>&);

CXMLElement* WriteToXML_ZCRGBAColor(const ZCRGBAColor& color, CXMLElement* element)
{
    if (element)
    {
        element->AddAttrib("red", static_cast<int>(color.red));
        element->AddAttrib("green", static_cast<int>(color.green));
        element->AddAttrib("blue", static_cast<int>(color.blue));
        element->AddAttrib("alpha", static_cast<int>(color.alpha));
    }
    return element;
}

void ReadFromXML_ZCRGBAColor(const CXMLElement* element, ZCRGBAColor& color)
{
    if (!element)
        return;
    uint8_t* const parts[4] = {&color.red, &color.green, &color.blue, &color.alpha};
    // The two forms differ in more than the case of their names: here a channel without a
    // sub-element keeps the caller's value, while in the attribute form below it becomes 255.
    if (!element->GetSubElements().empty())
    {
        const char* const names[4] = {"Red", "Green", "Blue", "Alpha"};
        for (const CXMLElement* sub : element->GetSubElements())
        {
            if (!sub)
                continue;
            for (int i = 0; i < 4; ++i)
            {
                // Read as a short because a stream extracts a uint8_t as a single character: "200"
                // would give the code of '2', which is 50. Only the low eight bits are then kept,
                // so 300 becomes 44.
                short number = 0;
                if (sub->GetName() == names[i] && ReadNumber(sub->GetText().c_str(), number))
                    *parts[i] = static_cast<uint8_t>(number & 0xFF);
            }
        }
        return;
    }
    const char* const names[4] = {"red", "green", "blue", "alpha"};
    for (int i = 0; i < 4; ++i)
    {
        *parts[i] = 255;
        short number = 0;
        if (ReadAttribNumber(element, names[i], number))
            *parts[i] = static_cast<uint8_t>(number & 0xFF);
    }
}

} // namespace XML
} // namespace zxZefraV9_7
