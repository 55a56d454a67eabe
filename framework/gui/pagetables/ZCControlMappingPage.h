// ZCControlMappingPage: one page of a control-surface page table, a list of control mappings
// ("Page" element: "type", "index", and "Control" children).
#pragma once

#include "framework/gui/pagetables/ZCControlMapping.h"

namespace zxZefraV9_7
{

class ZCControlMappingPage : public XML::ZCXMLable
{
public:
    ZCControlMappingPage();
    bool operator==(const ZCControlMappingPage& other) const;
    bool operator!=(const ZCControlMappingPage& other) const { return !(*this == other); }

    void SerializeXML(XML::ZCXMLSerializer& serializer) override;

    ZCFixedString<63> m_Type;
    uint64_t m_Index;
    std::vector<ZCControlMapping> m_Controls;
};

} // namespace zxZefraV9_7
