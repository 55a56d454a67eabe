// ZCControlMapping: one control of the plug-in on a control-surface page, with its index, channel,
// type and the sub-controls it drives ("Control" element: "index", "channel", "type", "name", and
// "SubControl" children).
#pragma once

#include "framework/gui/pagetables/ZCSubControlParams.h"

#include <vector>

namespace zxZefraV9_7
{

class ZCControlMapping : public XML::ZCXMLable
{
public:
    ZCControlMapping();
    bool operator==(const ZCControlMapping& other) const;
    bool operator!=(const ZCControlMapping& other) const { return !(*this == other); }

    void SerializeXML(XML::ZCXMLSerializer& serializer) override;

    ZCFixedString<63> m_Type;
    ZCFixedString<63> m_Name; // the plug-in control's name
    uint64_t m_Index;
    uint64_t m_Channel;
    std::vector<ZCSubControlParams> m_SubControls;
};

} // namespace zxZefraV9_7
