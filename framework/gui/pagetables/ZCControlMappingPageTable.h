// ZCControlMappingPageTable: the pages of one control-surface layout, of one type ("PageTable"
// element: "type", "pageSize", and "Page" children).
#pragma once

#include "framework/gui/pagetables/ZCControlMappingPage.h"

namespace zxZefraV9_7
{

class ZCControlMappingPageTable : public XML::ZCXMLable
{
public:
    ZCControlMappingPageTable();
    bool operator==(const ZCControlMappingPageTable& other) const;
    bool operator!=(const ZCControlMappingPageTable& other) const { return !(*this == other); }

    void SerializeXML(XML::ZCXMLSerializer& serializer) override;

    ZCFixedString<63> m_Type; // selects tables
    uint64_t m_PageSize;      // the controls a page of the surface shows
    std::vector<ZCControlMappingPage> m_Pages;
};

} // namespace zxZefraV9_7
