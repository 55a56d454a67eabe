// Lookups of one direct sub-element by name.
#include "foundation/xml/tree/ZUXMLSubElements.h"

namespace zxZefraV9_7
{
namespace XML
{

CXMLElement* SubElement(const CXMLElement* element, const char* name)
{
    if (!element)
        return nullptr;
    // The wanted name is cut the way an element cuts its own, so a name longer than 31 bytes still
    // finds the element that was created with it.
    const ZCFixedString<31> wanted = CXMLElement::StoredName(name);
    for (CXMLElement* sub : element->GetSubElements())
        if (sub && sub->GetName() == wanted)
            return sub;
    return nullptr;
}

std::string SubElementValue(const CXMLElement* element, const char* name)
{
    const CXMLElement* sub = SubElement(element, name);
    return sub ? sub->GetText() : std::string();
}

} // namespace XML
} // namespace zxZefraV9_7
