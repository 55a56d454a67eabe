// ZCPluginUniqueID: the identity of a loadable component (subtype, class identifier, vendor), by
// which components are ordered and looked up.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/codec/ZC16BytesID.h"

namespace zxZefraV9_7
{

class ZefraComponentInfo;

class ZCPluginUniqueID
{
public:
    // Subtype '????', identifier all zero, vendor "Zefra".
    ZCPluginUniqueID();
    explicit ZCPluginUniqueID(const ZefraComponentInfo& info);
    ZCPluginUniqueID(const ZCFourCC& subType, const ZC16BytesID& identifier, const char* vendor);

    // Subtype '????', identifier all zero, vendor empty.
    void clear();
    void setComponentSubType(const ZCFourCC& subType) { m_SubType = subType; }
    // The identifier is all zero and the subtype '????'; the vendor is not looked at.
    bool IsDefault() const;

    // By subtype, then identifier (bytes, unsigned), then vendor text.
    bool operator<(const ZCPluginUniqueID& other) const;
    // Case-sensitive on the vendor.
    bool operator==(const ZCPluginUniqueID& other) const;
    bool operator!=(const ZCPluginUniqueID& other) const { return !(*this == other); }

    const ZCFourCC& GetSubType() const { return m_SubType; }
    const ZC16BytesID& GetIdentifier() const { return m_Identifier; }
    const ZCFixedString<63>& GetVendor() const { return m_Vendor; }

private:
    ZCFourCC m_SubType;
    ZC16BytesID m_Identifier;
    ZCFixedString<63> m_Vendor;
};

} // namespace zxZefraV9_7
