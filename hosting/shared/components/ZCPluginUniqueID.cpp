// ZCPluginUniqueID: the vendor takes part in the identity exactly as written.
#include "hosting/shared/components/ZCPluginUniqueID.h"

#include "hosting/shared/components/ZefraComponentInfo.h"

#include <cstring>

namespace zxZefraV9_7
{

namespace
{
const uint32_t kUnknownSubType = 0x3F3F3F3F; // '????'
}

ZCPluginUniqueID::ZCPluginUniqueID() : m_SubType(kUnknownSubType), m_Vendor(kDefaultVendorName) {}

ZCPluginUniqueID::ZCPluginUniqueID(const ZefraComponentInfo& info)
    : m_SubType(info.m_ComponentSubType), m_Identifier(info.m_VSTClassID), m_Vendor(info.m_VendorName)
{
}

ZCPluginUniqueID::ZCPluginUniqueID(const ZCFourCC& subType, const ZC16BytesID& identifier, const char* vendor)
    : m_SubType(subType), m_Identifier(identifier), m_Vendor(vendor != nullptr ? vendor : "")
{
}

void ZCPluginUniqueID::clear()
{
    m_SubType = kUnknownSubType;
    m_Identifier.clear();
    m_Vendor = "";
}

bool ZCPluginUniqueID::IsDefault() const
{
    return m_SubType.GetValue() == kUnknownSubType && m_Identifier.IsDefault();
}

bool ZCPluginUniqueID::operator<(const ZCPluginUniqueID& other) const
{
    if (m_SubType.GetValue() != other.m_SubType.GetValue())
        return m_SubType.GetValue() < other.m_SubType.GetValue();
    const int bytes = std::memcmp(m_Identifier.GetBytes(), other.m_Identifier.GetBytes(), 16);
    if (bytes != 0)
        return bytes < 0;
    return m_Vendor.compare(other.m_Vendor) < 0;
}

bool ZCPluginUniqueID::operator==(const ZCPluginUniqueID& other) const
{
    return m_Identifier == other.m_Identifier && m_SubType.GetValue() == other.m_SubType.GetValue() &&
           m_Vendor == other.m_Vendor;
}

} // namespace zxZefraV9_7
