// CXMLable: the interface of objects that read themselves from and write themselves to an XML element
// (process-code descriptors, component lists, scan filters). The base versions do nothing, so a class
// overrides only the direction it has.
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
    virtual ~CXMLable();

    virtual void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element);
    virtual void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const;
};
