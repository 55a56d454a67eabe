// ZCControlMapping: its XML form.
#include "framework/gui/pagetables/ZCControlMapping.h"

#include "foundation/xml/serial/ZTIntConvertorBase.h"
#include "framework/gui/pagetables/ZCStlContainerXMLSerializer.h"

namespace zxZefraV9_7
{

// Compares and serializes one control mapping; a single SerializeXML serves both reading and
// writing, with the numbers going through integer convertors and the sub-controls through a
// container serializer.
ZCControlMapping::ZCControlMapping() : m_Index(0), m_Channel(0) {}

bool ZCControlMapping::operator==(const ZCControlMapping& other) const
{
    return m_Type == other.m_Type && m_Name == other.m_Name && m_Index == other.m_Index &&
           m_Channel == other.m_Channel && m_SubControls == other.m_SubControls;
}

void ZCControlMapping::SerializeXML(XML::ZCXMLSerializer& serializer)
{
    XML::ZTIntConvertor<uint64_t> index(m_Index);
    XML::ZTIntConvertor<uint64_t> channel(m_Channel);
    serializer.attrib_content("index", index, 0);
    serializer.attrib_content("channel", channel, 0);
    serializer.attrib_content("type", m_Type);
    serializer.attrib_content("name", m_Name);
    // A read appends to m_SubControls without clearing it, so loading into a mapping that already
    // holds two sub-controls puts the new ones behind those two.
    XML::ZCStlContainerXMLSerializer<ZCSubControlParams>("SubControl", m_SubControls)
        .SerializeXML(serializer);
}

} // namespace zxZefraV9_7
