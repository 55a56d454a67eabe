// ZCXMLSerializer: the state both serialisers share.
#include "foundation/xml/serial/ZCXMLSerializer.h"

namespace zxZefraV9_7
{
namespace XML
{

ZCXMLSerializer::ZCXMLSerializer(bool reading, CXMLElement* root)
    : m_Reading(reading), m_Root(root), m_Current(root)
{
}

ZCXMLSerializer::~ZCXMLSerializer() = default;

} // namespace XML
} // namespace zxZefraV9_7
