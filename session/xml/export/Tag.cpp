// Tag: a line end is one line feed.
#include "session/xml/export/Tag.h"

#include "session/xml/export/Atributes.h"
#include "session/xml/export/XmlExporterBase.h"

namespace tq_session
{

// Writes an element's start tag on construction and its end tag on destruction, through the
// exporter's stream. The container forms raise the shared depth after their start tag and the
// destructor lowers it again, so nested tags indent themselves. This needs tags to be destroyed in
// reverse order of construction, as scoped locals are.
Tag::Tag(XmlExporterBase& exporter, const std::string& name)
    : m_exporter(exporter), m_name(name), m_has_children(true)
{
    m_exporter.write_indent();
    m_exporter.out() << '<' << m_name << ">\n";
    m_exporter.inc_depth();
}

Tag::Tag(XmlExporterBase& exporter, const std::string& name, const std::string& value)
    : m_exporter(exporter), m_name(name)
{
    m_exporter.write_indent();
    // A value that begins with a NUL byte counts as empty too.
    if (value.empty() || value[0] == '\0')
    {
        m_exporter.out() << '<' << m_name << "/>\n";
        m_closed = true;
    }
    else
        m_exporter.out() << '<' << m_name << '>' << value;
}

Tag::Tag(XmlExporterBase& exporter, const std::string& name, const Atributes& atributes)
    : m_exporter(exporter), m_name(name), m_has_children(true)
{
    m_exporter.write_indent();
    m_exporter.out() << '<' << m_name << atributes.str() << ">\n";
    m_exporter.inc_depth();
}

Tag::Tag(XmlExporterBase& exporter, const std::string& name, const Atributes& atributes, NO_Vlaue)
    : m_exporter(exporter), m_name(name), m_closed(true)
{
    m_exporter.write_indent();
    m_exporter.out() << '<' << m_name << atributes.str() << "/>\n";
}

Tag::~Tag()
{
    if (m_closed)
        return;
    if (m_has_children)
    {
        // Lowered first, so that the end tag lines up with its start tag; a value element skips
        // this and ends on its own line.
        m_exporter.dec_depth();
        m_exporter.write_indent();
    }
    m_exporter.out() << "</" << m_name << ">\n";
}

} // namespace tq_session
