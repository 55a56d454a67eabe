// ZCPageTableList: a plug-in's control-surface page tables of different types (the element given to
// ReadFromXML or WriteToXML: "version", and "PageTable" children).
#pragma once

#include "framework/gui/pagetables/ZCControlMappingPageTable.h"

namespace zxZefraV9_7
{

class ZCPageTableList : public XML::ZCXMLable
{
public:
    typedef std::vector<ZCFixedString<63>> ZTNameList;

    ZCPageTableList() = default;
    bool operator==(const ZCPageTableList& other) const;
    bool operator!=(const ZCPageTableList& other) const { return !(*this == other); }

    void SerializeXML(XML::ZCXMLSerializer& serializer) override;

    // Appends the name of every control mapping of every page of every table whose type equals the
    // given one exactly, in table, page and mapping order.
    void GetControNamesListByPageTableType(const char* type, ZTNameList& names) const;

    ZCFixedString<63> m_Version;
    std::vector<ZCControlMappingPageTable> m_PageTables;
};

} // namespace zxZefraV9_7
