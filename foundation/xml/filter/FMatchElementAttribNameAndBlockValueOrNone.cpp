// FMatchElementAttribNameAndBlockValueOrNone: an absent attribute or one that is not the value.
#include "foundation/xml/filter/FMatchElementAttribNameAndBlockValueOrNone.h"

namespace zxZefraV9_7
{
namespace XML
{

FMatchElementAttribNameAndBlockValueOrNone::FMatchElementAttribNameAndBlockValueOrNone(const char* attribName,
                                                                                       const char* value)
    : m_AttribName(attribName ? attribName : ""), m_Value(value ? value : "")
{
}

bool FMatchElementAttribNameAndBlockValueOrNone::operator()(const CXMLElement* element) const
{
    if (!element)
        return false;
    std::string value;
    if (!element->GetAttrib(m_AttribName.c_str(), value))
        return true;
    return m_Value != value;
}

} // namespace XML
} // namespace zxZefraV9_7
