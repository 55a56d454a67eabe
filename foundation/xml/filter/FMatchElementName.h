// FMatchElementName: a predicate true for elements whose name equals a given name exactly.
#pragma once

#include "foundation/xml/tree/CXMLElement.h"

namespace zxZefraV9_7
{
namespace XML
{

class FMatchElementName
{
public:
    // The name is cut at 31 characters; a null name matches only elements with an empty name.
    explicit FMatchElementName(const char* name);
    FMatchElementName(const FMatchElementName& other);

    bool operator()(const CXMLElement* element) const;

private:
    ZCFixedString<31> m_Name;
};

} // namespace XML
} // namespace zxZefraV9_7
