// ZCControlMappingPageTable: its XML form.
#include "framework/gui/pagetables/ZCControlMappingPageTable.h"

#include "foundation/xml/serial/ZTIntConvertorBase.h"
#include "framework/gui/pagetables/ZCStlContainerXMLSerializer.h"

namespace zxZefraV9_7
{

// Compares and serializes one page table, the level that nests pages, which in turn nest mappings
// and sub-controls, all in one SerializeXML pass.
ZCControlMappingPageTable::ZCControlMappingPageTable() : m_PageSize(0) {}

bool ZCControlMappingPageTable::operator==(const ZCControlMappingPageTable& other) const
{
    return m_Type == other.m_Type && m_PageSize == other.m_PageSize && m_Pages == other.m_Pages;
}

void ZCControlMappingPageTable::SerializeXML(XML::ZCXMLSerializer& serializer)
{
    XML::ZTIntConvertor<uint64_t> pageSize(m_PageSize);
    serializer.attrib_content("type", m_Type);
    serializer.attrib_content("pageSize", pageSize, 0);
    // Pages read are added after those already in m_Pages, so start from an empty table to get
    // only the element's pages.
    XML::ZCStlContainerXMLSerializer<ZCControlMappingPage>("Page", m_Pages).SerializeXML(serializer);
}

} // namespace zxZefraV9_7
