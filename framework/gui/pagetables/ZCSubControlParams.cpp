// ZCSubControlParams: its XML form.
#include "framework/gui/pagetables/ZCSubControlParams.h"

#include "foundation/xml/serial/ZCXMLSerializer.h"
#include "foundation/xml/serial/ZTIntConvertorBase.h"

namespace zxZefraV9_7
{

ZCSubControlParams::ZCSubControlParams() : m_Index(~uint64_t(0)) {}

bool ZCSubControlParams::operator==(const ZCSubControlParams& other) const
{
    return m_Type == other.m_Type && m_Index == other.m_Index;
}

void ZCSubControlParams::SerializeXML(XML::ZCXMLSerializer& serializer)
{
    // Integers travel as signed 32-bit numbers: the low half out, the sign widened in.
    XML::ZTIntConvertor<uint64_t> index(m_Index);
    serializer.attrib_content("index", index, 0);
    serializer.attrib_content("type", m_Type);
}

} // namespace zxZefraV9_7
