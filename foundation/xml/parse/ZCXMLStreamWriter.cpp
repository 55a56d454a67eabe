// ZCXMLStreamWriter: the tree writer's element halves, called in document order.
#include "foundation/xml/parse/ZCXMLStreamWriter.h"

#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <cstring>

namespace zxZefraV9_7
{
namespace XML
{

// Writes a document element by element into a caller's string, which must outlive the writer. An
// Open writes a start tag, remembers the name and raises the indent level; Close takes the latest
// name back and lowers the level, so calls must nest like the elements. Text and Tree write
// complete elements at the current level and leave it unchanged.
ZCXMLStreamWriter::ZCXMLStreamWriter(std::string& out, unsigned int level) : m_Out(out), m_Level(level) {}

void ZCXMLStreamWriter::Open(const char* name, const std::string& attribText)
{
    static const std::string kNoText;
    AppendElementStart(m_Out, name, std::strlen(name), attribText, kNoText, false, true, true, m_Level);
    m_Open.emplace_back(name);
    ++m_Level;
}

void ZCXMLStreamWriter::Open(const CXMLElement& element)
{
    const ZCFixedString<31>& name = element.GetName();
    AppendElementStart(m_Out, name.c_str(), name.length(), element.GetAttribText(), element.GetText(),
                       element.IsCDATA(), true, true, m_Level);
    // The name is copied, so the element need not live until Close.
    m_Open.emplace_back(name.c_str(), name.length());
    ++m_Level;
}

void ZCXMLStreamWriter::Close()
{
    // A Close without an open element writes nothing and keeps the unsigned level from wrapping
    // below 0.
    if (m_Open.empty())
        return;
    // The level drops first so that the end tag lines up with its start tag.
    --m_Level;
    const std::string& name = m_Open.back();
    AppendElementEnd(m_Out, name.data(), name.size(), true, true, m_Level);
    m_Open.pop_back();
}

void ZCXMLStreamWriter::Text(const char* name, const std::string& text, bool cdata)
{
    static const std::string kNoAttribs;
    const size_t length = std::strlen(name);
    // With an empty text the start is already closed as <name/> and false comes back, so no end
    // tag may follow.
    if (AppendElementStart(m_Out, name, length, kNoAttribs, text, cdata, false, true, m_Level))
        AppendElementEnd(m_Out, name, length, cdata, true, m_Level);
}

void ZCXMLStreamWriter::Tree(const CXMLElement& element)
{
    AppendXMLToString(m_Out, element, false, true, m_Level);
}

} // namespace XML
} // namespace zxZefraV9_7
