// ZCPageTableList: its XML form and the query of control names by table type.
#include "framework/gui/pagetables/ZCPageTableList.h"

#include "framework/gui/pagetables/ZCStlContainerXMLSerializer.h"

namespace zxZefraV9_7
{

// Holds the root of the page-table tree: equality and XML recurse down through tables, pages and
// mappings, while the name query walks the same levels read-only.
bool ZCPageTableList::operator==(const ZCPageTableList& other) const
{
    return m_Version == other.m_Version && m_PageTables == other.m_PageTables;
}

void ZCPageTableList::SerializeXML(XML::ZCXMLSerializer& serializer)
{
    serializer.attrib_content("version", m_Version);
    XML::ZCStlContainerXMLSerializer<ZCControlMappingPageTable>("PageTable", m_PageTables)
        .SerializeXML(serializer);
}

void ZCPageTableList::GetControNamesListByPageTableType(const char* type, ZTNameList& names) const
{
    // A null type matches no table and leaves names as it was.
    if (type == nullptr)
        return;
    for (const ZCControlMappingPageTable& table : m_PageTables)
    {
        if (table.m_Type != type)
            continue;
        // Matching does not stop at the first table, and repeated names are kept, so names can
        // hold duplicates.
        for (const ZCControlMappingPage& page : table.m_Pages)
            for (const ZCControlMapping& mapping : page.m_Controls)
                names.push_back(mapping.m_Name);
    }
}

} // namespace zxZefraV9_7
