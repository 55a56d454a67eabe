// FMatchElementAttribNameAndBlockValueOrNone: keeps elements that lack an attribute or whose value of
// it differs from a given value (drops exactly the blocked value).
#pragma once

#include "foundation/xml/tree/CXMLElement.h"

namespace zxZefraV9_7
{
namespace XML
{

class FMatchElementAttribNameAndBlockValueOrNone
{
public:
    // Name cut at 63 characters, value at 127.
    FMatchElementAttribNameAndBlockValueOrNone(const char* attribName, const char* value);

    bool operator()(const CXMLElement* element) const;

private:
    ZCFixedString<63> m_AttribName;
    ZCFixedString<127> m_Value;
};

} // namespace XML
} // namespace zxZefraV9_7
