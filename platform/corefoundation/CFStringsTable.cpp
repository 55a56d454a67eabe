// Reading string tables: entries "key" = "value"; in UTF-8, with comments and escapes. An entry that
// does not parse is dropped up to the end of its line, and reading goes on from there.
#include "platform/corefoundation/CFStandInObject.h"

namespace
{

class StringsReader
{
public:
    explicit StringsReader(const std::string& text) : m_Text(text)
    {
        if (m_Text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            m_At = 3;
    }

    cfstandin::StringTable Read()
    {
        cfstandin::StringTable table;
        for (;;)
        {
            SkipBlanks();
            if (m_At >= m_Text.size())
                break;
            size_t start = m_At;
            std::string key, value;
            bool ok = Quoted(key) && (SkipBlanks(), Take('=')) && (SkipBlanks(), Quoted(value)) &&
                      (SkipBlanks(), Take(';'));
            if (ok)
                table[key] = value;
            else
                SkipToNextLine(start);
        }
        return table;
    }

private:
    bool Take(char c)
    {
        if (m_At < m_Text.size() && m_Text[m_At] == c)
        {
            ++m_At;
            return true;
        }
        return false;
    }

    // Blanks, line ends and comments.
    void SkipBlanks()
    {
        while (m_At < m_Text.size())
        {
            char c = m_Text[m_At];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
                ++m_At;
            else if (m_Text.compare(m_At, 2, "//") == 0)
            {
                size_t end = m_Text.find('\n', m_At);
                m_At = end == std::string::npos ? m_Text.size() : end + 1;
            }
            else if (m_Text.compare(m_At, 2, "/*") == 0)
            {
                size_t end = m_Text.find("*/", m_At + 2);
                m_At = end == std::string::npos ? m_Text.size() : end + 2;
            }
            else
                break;
        }
    }

    // Past the end of the line on which the failed entry began, or past the failure when that lies
    // further on (a value running over several lines), so that reading always moves forward.
    void SkipToNextLine(size_t start)
    {
        size_t end = m_Text.find('\n', start);
        size_t next = end == std::string::npos ? m_Text.size() : end + 1;
        if (next <= start)
            next = start + 1;
        if (m_At > next)
        {
            size_t lineEnd = m_Text.find('\n', m_At);
            next = lineEnd == std::string::npos ? m_Text.size() : lineEnd + 1;
        }
        m_At = next;
    }

    static void AppendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // A text in double quotes with its escapes; false when it does not close.
    bool Quoted(std::string& out)
    {
        if (!Take('"'))
            return false;
        while (m_At < m_Text.size())
        {
            char c = m_Text[m_At++];
            if (c == '"')
                return true;
            if (c != '\\')
            {
                out += c;
                continue;
            }
            if (m_At >= m_Text.size())
                return false;
            char e = m_Text[m_At++];
            switch (e)
            {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'U':
            case 'u':
            {
                unsigned code = 0;
                for (int i = 0; i < 4; ++i)
                {
                    int d = m_At < m_Text.size() ? cfstandin::HexDigit(m_Text[m_At]) : -1;
                    if (d < 0)
                        return false;
                    code = code * 16 + static_cast<unsigned>(d);
                    ++m_At;
                }
                // Halves of surrogate pairs stand for nothing on their own.
                if (code >= 0xD800 && code < 0xE000)
                    code = 0xFFFD;
                AppendUtf8(out, code);
                break;
            }
            default: // \" \\ and any other character stand for themselves
                out += e;
                break;
            }
        }
        return false;
    }

    const std::string& m_Text;
    size_t m_At = 0;
};

} // namespace

cfstandin::StringTable cfstandin::ReadStringsTable(const std::string& text)
{
    return StringsReader(text).Read();
}
