// ZCXMLable: base of objects that store themselves in XML. SerializeXML describes the contents once,
// for both directions; ReadFromXML and WriteToXML run it with a reader or a writer.
#pragma once

namespace zxZefraV9_7
{
namespace XML
{

class CXMLElement;
class ZCXMLSerializer;

class ZCXMLable
{
public:
    virtual ~ZCXMLable();
    // The base describes nothing.
    virtual void SerializeXML(ZCXMLSerializer& serializer);
    // Takes the values from the element's sub-elements and attributes.
    virtual void ReadFromXML(const CXMLElement* element);
    // Appends the object's elements under the element and returns it.
    virtual CXMLElement* WriteToXML(CXMLElement* element) const;
};

} // namespace XML
} // namespace zxZefraV9_7
