// CXMLable: the interface of objects that read themselves from and write themselves to an XML element
// (process-code descriptors, component lists, scan filters). The base versions do nothing, so a class
// overrides only the direction it has. The bodies are inline: plug-in bundles derive controls from
// it, and the framework library keeps the engine's copy of this class to itself.
#pragma once

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

class CXMLable
{
public:
    virtual ~CXMLable() = default;

    virtual void ReadFromXML(const zxZefraV9_7::XML::CXMLElement*) {}
    virtual void WriteToXML(zxZefraV9_7::XML::CXMLElement*) const {}
};
