// FMatchElementAttribNameAndValueOrNone: keeps elements that lack an attribute or whose value of it
// contains a given text (the "OS" and component filters of bundle resources).
#pragma once

#include "foundation/xml/tree/CXMLElement.h"

namespace zxZefraV9_7
{
namespace XML
{

class FMatchElementAttribNameAndValueOrNone
{
public:
    // Name cut at 63 characters, value at 127.
    FMatchElementAttribNameAndValueOrNone(const char* attribName, const char* value);

    // The attribute value is read into 127 characters before it is searched.
    bool operator()(const CXMLElement* element) const;

private:
    ZCFixedString<63> m_AttribName;
    ZCFixedString<127> m_Value;
};

} // namespace XML
} // namespace zxZefraV9_7
