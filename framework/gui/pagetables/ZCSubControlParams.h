// ZCSubControlParams: one sub-control that a control mapping of a control-surface page drives: its
// type and index ("SubControl" element: "index", "type").
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/serial/ZCXMLable.h"

#include <cstdint>

namespace zxZefraV9_7
{

class ZCSubControlParams : public XML::ZCXMLable
{
public:
    // Empty type, index -1 (all ones).
    ZCSubControlParams();
    bool operator==(const ZCSubControlParams& other) const;
    bool operator!=(const ZCSubControlParams& other) const { return !(*this == other); }

    void SerializeXML(XML::ZCXMLSerializer& serializer) override;

    ZCFixedString<63> m_Type;
    uint64_t m_Index;
};

} // namespace zxZefraV9_7
