// Writing element trees as XML text.
#include "foundation/xml/parse/ZUXMLWriter.h"

#include <cstring>
#include <ostream>

namespace zxZefraV9_7
{
namespace XML
{

namespace
{

// Writes element trees as indented, escaped XML text. AppendXMLToString walks the tree
// recursively: AppendElementStart writes the tag, attributes and text, the sub-elements follow,
// and AppendElementEnd closes the element. The two halves can also be called separately, as long
// as both get the same level and the end is skipped when the start returns false. Escaping goes
// through one routine that takes a character-to-entity function, so text and attribute values
// differ just in the table used.
const char* EntityFor(char c)
{
    switch (c)
    {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&apos;";
    default:
        return nullptr;
    }
}

// A reader normalises attribute values: a tab, carriage return or line feed written as itself reads
// back as a blank, so inside a value these three are written as character references.
const char* AttribEntityFor(char c)
{
    switch (c)
    {
    case '\t':
        return "&#9;";
    case '\n':
        return "&#10;";
    case '\r':
        return "&#13;";
    default:
        return EntityFor(c);
    }
}

void AppendEscaped(std::string& out, const char* text, size_t length, const char* (*entityFor)(char))
{
    // run marks the start of the characters not yet copied, so plain stretches are appended in one
    // go. For a<b the loop appends a and &lt; and sets run to 2; the append after the loop adds b.
    size_t run = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const char* entity = entityFor(text[i]);
        if (!entity)
            continue;
        out.append(text + run, i - run);
        out.append(entity);
        run = i + 1;
    }
    out.append(text + run, length - run);
}

void Indent(std::string& out, bool indent, unsigned int level)
{
    // Turning indent off drops just these blanks; the line feeds between elements are written all
    // the same.
    if (indent)
        out.append(static_cast<size_t>(level) * 4, ' ');
}

void AppendAttribs(std::string& out, const std::string& attribText)
{
    std::string decoded;
    CXMLElement::ForEachAttrib(attribText,
                               [&](size_t nameBegin, size_t nameLength, size_t valueBegin, size_t valueEnd)
                               {
                                   out.push_back(' ');
                                   out.append(attribText, nameBegin, nameLength);
                                   out.append("=\"", 2);
                                   const char* value = attribText.data() + valueBegin;
                                   size_t length = valueEnd - valueBegin;
                                   // A value containing a carriage return is decoded from its
                                   // stored form before escaping; other values are escaped
                                   // straight from the stored bytes without a copy. decoded is
                                   // shared by all attributes of the element, so it is cleared
                                   // before each use.
                                   if (std::memchr(value, '\r', length))
                                   {
                                       decoded.clear();
                                       CXMLElement::DecodeAttribValue(attribText, valueBegin, valueEnd,
                                                                      decoded);
                                       AppendEscaped(out, decoded.data(), decoded.size(), AttribEntityFor);
                                   }
                                   else
                                       AppendEscaped(out, value, length, AttribEntityFor);
                                   out.push_back('"');
                               });
}

} // namespace

void AppendWithDefaultEntities(std::string& out, const char* text, size_t length)
{
    AppendEscaped(out, text, length, EntityFor);
}

// Escapes into a new string and swaps it in. Call it once per text: a second call would turn &amp;
// into &amp;amp;.
void InsertDefaultEntities(std::string& text)
{
    std::string out;
    out.reserve(text.size() + 16);
    AppendWithDefaultEntities(out, text.data(), text.size());
    text.swap(out);
}

void EscapeNestedCDATAs(std::string& text)
{
    static const char kReplacement[] = "]]]]><![CDATA[>";
    size_t pos = 0;
    // Splits the section between ]] and >, so a]]>b becomes a]]]]><![CDATA[>b. A reader gets a]]
    // from the first section and >b from the second, which join to the original text.
    while ((pos = text.find("]]>", pos)) != std::string::npos)
    {
        text.replace(pos, 3, kReplacement);
        // The replacement itself contains ]]>, so the search must go on behind it; otherwise it
        // would find the same end again and never finish.
        pos += sizeof(kReplacement) - 1;
    }
}

// Makes a[0] into a&lsqb;0&rsqb;. XML does not predefine these two names, so a reader needs
// RemoveCDATAEntities to get the brackets back.
std::string InsertCDATAEntities(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        if (c == '[')
            out += "&lsqb;";
        else if (c == ']')
            out += "&rsqb;";
        else
            out += c;
    }
    return out;
}

std::string RemoveCDATAEntities(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        // Near the end of the text compare sees fewer than six characters and so finds no match,
        // which lets a cut-off entity through unchanged. Decoded brackets go to out and are not
        // scanned again.
        if (text.compare(i, 6, "&lsqb;") == 0)
        {
            out += '[';
            i += 6;
        }
        else if (text.compare(i, 6, "&rsqb;") == 0)
        {
            out += ']';
            i += 6;
        }
        else
            out += text[i++];
    }
    return out;
}

// Returns whether an end tag is still due. hasSubs has to be known in advance, because it decides
// between <a/> and an open tag and whether a line feed follows the tag.
bool AppendElementStart(std::string& out, const char* name, size_t nameLength, const std::string& attribText,
                        const std::string& text, bool cdata, bool hasSubs, bool indent, unsigned int level)
{
    Indent(out, indent, level);
    out.push_back('<');
    out.append(name, nameLength);
    AppendAttribs(out, attribText);
    if (text.empty() && !hasSubs)
    {
        out.append("/>\n", 3);
        return false;
    }
    out.push_back('>');
    unsigned int inner = level;
    // Plain text without sub-elements stays on the tag's line, as in <a>x</a>, because added white
    // space there would be part of the text.
    if (hasSubs || cdata)
    {
        out.push_back('\n');
        inner = level + 1;
    }
    if (!text.empty())
    {
        if (cdata)
        {
            Indent(out, indent, inner);
            // The line feeds and blanks set around the text lie inside the section and so become
            // part of its content; the tree builder's NormalizeText trims them when the document
            // is read back. White space at the ends of the original text is trimmed with them.
            out.append("<![CDATA[\n");
            Indent(out, indent, inner);
            // A copy only for the rare text that holds a section end of its own.
            if (text.find("]]>") == std::string::npos)
                out.append(text);
            else
            {
                std::string escaped(text);
                EscapeNestedCDATAs(escaped);
                out.append(escaped);
            }
            out.push_back('\n');
            Indent(out, indent, inner);
            out.append("]]>");
        }
        else
            AppendWithDefaultEntities(out, text.data(), text.size());
        if (hasSubs || cdata)
            out.push_back('\n');
    }
    return true;
}

void AppendElementEnd(std::string& out, const char* name, size_t nameLength, bool onItsOwnLine, bool indent,
                      unsigned int level)
{
    // The indent is left out when the end tag follows plain text directly, since the blanks would
    // be read as text.
    if (onItsOwnLine)
        Indent(out, indent, level);
    out.append("</", 2);
    out.append(name, nameLength);
    out.append(">\n", 2);
}

void AppendXMLToString(std::string& out, const CXMLElement& element, bool checkValid, bool indent,
                       unsigned int level)
{
    // The message line takes the place of the element and everything below it. Sub-elements are
    // checked in their own calls, so a bad one leaves its parent and siblings written.
    if (checkValid && (!element.IsValidSelf() || element.GetLastErr() != eNoErr))
    {
        out.append("XML not valid\n");
        return;
    }
    const ZCFixedString<31>& name = element.GetName();
    const std::string& text = element.GetText();
    const bool hasSubs = !element.GetSubElements().empty();
    const bool cdata = element.IsCDATA();
    if (!AppendElementStart(out, name.c_str(), name.length(), element.GetAttribText(), text, cdata, hasSubs,
                            indent, level))
        return;
    const unsigned int inner = hasSubs || cdata ? level + 1 : level;
    for (const CXMLElement* sub : element.GetSubElements())
        if (sub)
            AppendXMLToString(out, *sub, checkValid, indent, inner);
    AppendElementEnd(out, name.c_str(), name.length(), hasSubs || (!text.empty() && cdata), indent, level);
}

void WriteXMLToStream(std::ostream& out, const CXMLElement& element, bool checkValid, bool indent,
                      unsigned int level)
{
    // The whole text is built in memory and handed to the stream in one write, so it needs room
    // for the complete output.
    std::string text;
    AppendXMLToString(text, element, checkValid, indent, level);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::ostream& operator<<(std::ostream& out, const CXMLElement& element)
{
    WriteXMLToStream(out, element, false, true, 0);
    return out;
}

} // namespace XML
} // namespace zxZefraV9_7
