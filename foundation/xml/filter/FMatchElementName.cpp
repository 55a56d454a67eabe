// FMatchElementName: matching elements by name.
#include "foundation/xml/filter/FMatchElementName.h"

namespace zxZefraV9_7
{
namespace XML
{

FMatchElementName::FMatchElementName(const char* name) : m_Name(name ? name : "") {}

FMatchElementName::FMatchElementName(const FMatchElementName& other) : m_Name(other.m_Name) {}

bool FMatchElementName::operator()(const CXMLElement* element) const
{
    return element && element->GetName() == m_Name;
}

} // namespace XML
} // namespace zxZefraV9_7
