// CXMLable: base of the engine's objects that read themselves from and write themselves into an XML
// element (process-code descriptions, component lists, preferences records). The base does nothing.
#pragma once

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}

class CXMLable
{
public:
    virtual ~CXMLable() = default;
    // Takes the object's values from the element's children; what the element lacks stays.
    virtual void ReadFromXML(const XML::CXMLElement* /*element*/) {}
    // Appends the object's children to the element.
    virtual void WriteToXML(XML::CXMLElement* /*element*/) const {}
};

} // namespace zxZefraV9_7
