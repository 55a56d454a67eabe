// FMatchElementAttribNameAndValueOrNone: an absent attribute or one that contains the value.
#include "foundation/xml/filter/FMatchElementAttribNameAndValueOrNone.h"

#include <cstring>

namespace zxZefraV9_7
{
namespace XML
{

// Accepts elements that lack the attribute or whose value contains the given text, and rejects a
// null element. Null arguments are stored as empty strings.
FMatchElementAttribNameAndValueOrNone::FMatchElementAttribNameAndValueOrNone(const char* attribName,
                                                                             const char* value)
    : m_AttribName(attribName ? attribName : ""), m_Value(value ? value : "")
{
}

bool FMatchElementAttribNameAndValueOrNone::operator()(const CXMLElement* element) const
{
    if (!element)
        return false;
    ZCFixedString<127> value;
    if (!element->GetAttrib(m_AttribName.c_str(), value))
        return true;
    // The match is a case-sensitive substring test: "stereo" accepts "mono,stereo" but not
    // "Stereo".
    return std::strstr(value.c_str(), m_Value.c_str()) != nullptr;
}

} // namespace XML
} // namespace zxZefraV9_7
