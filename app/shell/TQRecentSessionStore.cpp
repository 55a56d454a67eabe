/*
 * Decides whether stored bytes may be handed on for parsing, without changing them or keeping any
 * state. The cheap tests on size and NUL come first, then a leading byte-order mark is dropped
 * from a copy, the encoding of the whole text is checked, and last each line's form. The first
 * failure ends the check.
 */
#include "app/shell/TQRecentSessionStore.h"

#include <cctype>

namespace
{

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsUtf8(const std::string& bytes)
{
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;)
    {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned long code = 0, least = 0;
        if ((c & 0xE0) == 0xC0)
            length = 2, code = c & 0x1F, least = 0x80;
        else if ((c & 0xF0) == 0xE0)
            length = 3, code = c & 0x0F, least = 0x800;
        else if ((c & 0xF8) == 0xF0)
            length = 4, code = c & 0x07, least = 0x10000;
        else
            return false;
        // A sequence cut short by the end of the bytes fails here, before the loop below could
        // read past them.
        if (i + length > n)
            return false;
        for (size_t k = 1; k < length; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The least value for the length exposes overlong forms: C0 AF decodes to 0x2F, below
        // 0x80, and is refused.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// One line: blank, a comment, or name=value.
bool IsReadableLine(const std::string& text, size_t begin, size_t end)
{
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    if (begin == end || text[begin] == ';' || text[begin] == '#')
        return true;
    size_t i = begin;
    while (i < end && IsNameCharacter(text[i]))
        ++i;
    if (i == begin)
        return false;
    while (i < end && IsBlank(text[i]))
        ++i;
    // The value is not examined, so "file1=" passes.
    return i < end && text[i] == '=';
}

} // namespace

bool TQIsReadableRecentSessionStore(const std::string& bytes)
{
    if (bytes.size() > kRecentSessionStoreMaxBytes || bytes.find('\0') != std::string::npos)
        return false;
    std::string text = bytes;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    if (!IsUtf8(text))
        return false;
    size_t begin = 0;
    // Equality admits the empty line after a final terminator. In "a=1\r\n" the lines end at 3, 4
    // and 5; the "\r\n" pair merely adds a blank line, and begin = 6 stops the loop.
    while (begin <= text.size())
    {
        // Lines end as the configuration class ends them: at "\n", "\r\n" or a lone "\r".
        size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos)
            end = text.size();
        if (!IsReadableLine(text, begin, end))
            return false;
        begin = end + 1;
    }
    return true;
}
