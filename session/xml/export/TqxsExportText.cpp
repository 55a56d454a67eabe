// Text forms of the XML session file.
#include "session/xml/export/TqxsExportText.h"

namespace tq_session
{

// Prepares text and numbers for the XML session file. Both escaping functions share one character
// loop and differ only in how they treat tab, line feed and carriage return. The CDATA and buffer
// size functions work on their own, the latter relying on the ascending order of this table.
const int gTqxsCompatibleDriverBufferSizes[5] = {80, 160, 256, 512, 992};

namespace
{

std::string encode(const std::string& text, bool attribute)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\t':
        case '\n':
        case '\r':
            if (attribute)
                out += c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;";
            else
                out += c;
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string xml_encode(const std::string& text)
{
    return encode(text, false);
}

std::string xml_encode_attribute(const std::string& text)
{
    return encode(text, true);
}

int ConvertDriverBufferSizeToTqxsCompatible(int size)
{
    // Starting from the smallest entry covers sizes below it: 50 gives 80, 300 stops at 512 and
    // gives 256, 2000 gives 992.
    int result = gTqxsCompatibleDriverBufferSizes[0];
    for (int candidate : gTqxsCompatibleDriverBufferSizes)
    {
        if (candidate > size)
            break;
        result = candidate;
    }
    return result;
}

std::string cdata_safe(const std::string& text)
{
    static const char kSplit[] = "]]]]><![CDATA[>";
    std::string out = text;
    std::string::size_type pos = 0;
    while ((pos = out.find("]]>", pos)) != std::string::npos)
    {
        out.replace(pos, 3, kSplit);
        // The replacement itself contains "]]>", so the search must resume behind it or the loop
        // would never end. "a]]>b" becomes "a]]]]><![CDATA[>b".
        pos += sizeof kSplit - 1;
    }
    return out;
}

} // namespace tq_session
