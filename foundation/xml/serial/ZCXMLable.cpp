// ZCXMLable: reading and writing through the serialisers.
#include "foundation/xml/serial/ZCXMLable.h"

#include "foundation/xml/serial/ZCXMLSerializerReader.h"
#include "foundation/xml/serial/ZCXMLSerializerWriter.h"

namespace zxZefraV9_7
{
namespace XML
{

ZCXMLable::~ZCXMLable() = default;

void ZCXMLable::SerializeXML(ZCXMLSerializer&) {}

void ZCXMLable::ReadFromXML(const CXMLElement* element)
{
    if (element == nullptr)
        return;
    ZCXMLSerializerReader reader(const_cast<CXMLElement*>(element));
    SerializeXML(reader);
}

CXMLElement* ZCXMLable::WriteToXML(CXMLElement* element) const
{
    if (element == nullptr)
        return nullptr;
    ZCXMLSerializerWriter writer(element);
    // Describing the contents is one operation for both directions; the writer only reads them.
    const_cast<ZCXMLable*>(this)->SerializeXML(writer);
    return element;
}

} // namespace XML
} // namespace zxZefraV9_7
