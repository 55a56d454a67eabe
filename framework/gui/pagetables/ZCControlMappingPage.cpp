// ZCControlMappingPage: its XML form.
#include "framework/gui/pagetables/ZCControlMappingPage.h"

#include "foundation/xml/serial/ZTIntConvertorBase.h"
#include "framework/gui/pagetables/ZCStlContainerXMLSerializer.h"

namespace zxZefraV9_7
{

// Compares and serializes one page, handing its mappings to the container serializer, which calls
// on each mapping's own XML form in turn.
ZCControlMappingPage::ZCControlMappingPage() : m_Index(0) {}

bool ZCControlMappingPage::operator==(const ZCControlMappingPage& other) const
{
    // Vector equality is ordered: the same controls in a different sequence make the pages
    // unequal.
    return m_Type == other.m_Type && m_Index == other.m_Index && m_Controls == other.m_Controls;
}

void ZCControlMappingPage::SerializeXML(XML::ZCXMLSerializer& serializer)
{
    XML::ZTIntConvertor<uint64_t> index(m_Index);
    serializer.attrib_content("type", m_Type);
    serializer.attrib_content("index", index, 0);
    XML::ZCStlContainerXMLSerializer<ZCControlMapping>("Control", m_Controls).SerializeXML(serializer);
}

} // namespace zxZefraV9_7
