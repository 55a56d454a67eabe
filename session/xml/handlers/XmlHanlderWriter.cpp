// A handler that writes the sub-tree it receives back as XML text.
#include "session/xml/handlers/XmlHanlderWriter.h"

#include <cstring>

namespace tq_session
{

XmlHanlderWriter::XmlHanlderWriter(std::string& target) : m_target(target)
{
    m_target.clear();
}

bool XmlHanlderWriter::ignore_path()
{
    return false;
}

void XmlHanlderWriter::write_escaped(char const* s, std::size_t len)
{
    std::size_t run = 0; // start of the bytes not yet written
    for (std::size_t i = 0; i < len; ++i)
    {
        char const* entity = nullptr;
        switch (s[i])
        {
        case '"':
            entity = "&quot;";
            break;
        case '&':
            entity = "&amp;";
            break;
        case '\'':
            entity = "&apos;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        default:
            continue;
        }
        m_out.append(s + run, i - run);
        m_out += entity;
        run = i + 1;
    }
    m_out.append(s + run, len - run);
}

void XmlHanlderWriter::startElement(char const* name, char const** atts)
{
    if (m_depth == 0)
    {
        m_out.clear();
        m_in_cdata = false;
    }
    ++m_depth;
    m_xpath += '/';
    m_xpath += name;
    m_ignoring = ignore_path();
    if (m_ignoring)
        return;
    m_out += '<';
    m_out += name;
    for (char const** a = atts; a != nullptr && a[0] != nullptr; a += 2)
    {
        m_out += ' ';
        m_out += a[0];
        m_out += "=\"";
        if (a[1] != nullptr)
            write_escaped(a[1], std::strlen(a[1]));
        m_out += '"';
    }
    m_out += '>';
}

void XmlHanlderWriter::endElement(char const* name)
{
    if (m_depth == 0)
        return; // an end without its start: nothing of ours is open
    if (!ignore_path())
    {
        m_out += "</";
        m_out += name;
        m_out += '>';
    }
    const std::string::size_type slash = m_xpath.rfind('/');
    m_xpath.erase(slash == std::string::npos ? 0 : slash);
    if (--m_depth == 0)
    {
        // The text is handed over rather than copied; the next element starts with room for one of
        // the same size, so a long run of similar chunks is built without growing the buffer anew.
        const std::size_t size = m_out.size();
        m_target.swap(m_out);
        m_out.clear();
        m_out.reserve(size);
    }
}

void XmlHanlderWriter::characterDataHandler(char const* s, int len)
{
    if (m_ignoring || len <= 0)
        return;
    if (m_in_cdata)
        m_out.append(s, static_cast<std::size_t>(len));
    else
        write_escaped(s, static_cast<std::size_t>(len));
}

void XmlHanlderWriter::startCdataSectionHandler()
{
    m_in_cdata = true;
    if (!m_ignoring)
        m_out += "<![CDATA[";
}

void XmlHanlderWriter::endCdataSectionHandler()
{
    m_in_cdata = false;
    if (!m_ignoring)
        m_out += "]]>";
}

} // namespace tq_session
