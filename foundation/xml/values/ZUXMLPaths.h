// File-system paths as element text.
#pragma once

#include "foundation/xml/tree/CXMLElement.h"

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

namespace XML
{

// The element's text becomes the path's text.
CXMLElement* WriteToXML_ZTPathRef(const FM::ZCStPath& path, CXMLElement* element);
// A path made from the element's text; assigned to the output only when it is valid.
void ReadFromXML_ZTPathRef(const CXMLElement* element, FM::ZCStPath& path);

} // namespace XML
} // namespace zxZefraV9_7
