// Lookups of one direct sub-element by name, for readers that take a few values from an element.
#pragma once

#include "foundation/xml/tree/CXMLElement.h"

namespace zxZefraV9_7
{
namespace XML
{

// The first direct sub-element whose name equals the name exactly, or null (also for a null element).
CXMLElement* SubElement(const CXMLElement* element, const char* name);
// That sub-element's text, or an empty text when there is none.
std::string SubElementValue(const CXMLElement* element, const char* name);

} // namespace XML
} // namespace zxZefraV9_7
