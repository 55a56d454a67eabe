// Tag: one element written by an XML export, opened by the constructor and closed by the destructor,
// so every element the export opened is closed even when a failure unwinds through it.
#pragma once

#include <string>

namespace tq_session
{

class Atributes;
class XmlExporterBase;

class Tag
{
public:
    // Marker of the empty-element form with attributes.
    struct NO_Vlaue
    {
    };

    // A container: start tag on its own line, children one level deeper.
    Tag(XmlExporterBase& exporter, const std::string& name);
    // A value element on one line; an empty value gives an empty-element tag.
    Tag(XmlExporterBase& exporter, const std::string& name, const std::string& value);
    // A container with attributes.
    Tag(XmlExporterBase& exporter, const std::string& name, const Atributes& atributes);
    // An empty-element tag with attributes.
    Tag(XmlExporterBase& exporter, const std::string& name, const Atributes& atributes, NO_Vlaue);
    ~Tag();
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag&) = delete;

private:
    XmlExporterBase& m_exporter;
    std::string m_name;
    bool m_has_children = false;
    bool m_closed = false;
};

} // namespace tq_session
