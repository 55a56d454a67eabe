// ZCXMLSerializer: the state both serialisers share.
#include "foundation/xml/serial/ZCXMLSerializer.h"

namespace zxZefraV9_7
{
namespace XML
{

// Starts both directions with the root as current element and builds the repeated-element helper
// from the virtual calls, in the order name, content, end.
ZCXMLSerializer::ZCXMLSerializer(bool reading, CXMLElement* root)
    : m_Reading(reading), m_Root(root), m_Current(root)
{
}

ZCXMLSerializer::~ZCXMLSerializer() = default;

void ZCXMLSerializer::element_name_and_content_override(const char* name, ZCFixedStringBase& value)
{
    // A reader that finds no such element gets 0 and leaves the value alone.
    const int count = m_Reading ? get_num_array_elements(name, 0) : 1;
    for (int i = 0; i < count; ++i)
    {
        element_name(name, i);
        element_content(value);
        element_end();
    }
}

} // namespace XML
} // namespace zxZefraV9_7
