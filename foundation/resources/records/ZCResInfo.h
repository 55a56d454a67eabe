// ZCResInfo: the record of one loaded resource: its key, the data it holds (owned, freed by the
// release function), its retain count, pending changes and owning container.
#pragma once

#include "foundation/resources/records/ZCResKey.h"
#include "foundation/resources/records/ZSResConvertFuncs.h"
#include "foundation/resources/records/ZTResContainerType.h"

namespace zxZefraV9_7
{
namespace RM
{

// State bits of a record.
enum : unsigned
{
    kResStateAddPending = 0x2,
    kResStateUpdatePending = 0x4,
    kResStateDeletePending = 0x10,
    kResStateCallerFlag = 0x100 // the caller's flag bit 1 at load or add time; recorded only
};

// The caller's flag that sets kResStateCallerFlag.
const unsigned kResFlagCallerBit = 0x2;

class ZCResInfo : public ZCResKey
{
public:
    // No data, size 0, count 0, no state, no conversions (kind 'nada').
    explicit ZCResInfo(const ZCResKey& key);
    // Moving hands the data over and leaves the source empty.
    ZCResInfo(ZCResInfo&& other) noexcept;
    ZCResInfo(const ZCResInfo&) = delete;
    ZCResInfo& operator=(const ZCResInfo&) = delete;
    ~ZCResInfo() = default;

    // Sets the conversions (the given ones, else the defaults) and takes their kind.
    void SetConvertFuncs(const ZSResConvertFuncs* funcs);
    // Frees the data through the release function; data and size are cleared. The release's result.
    ZTErr ReleaseData();

    const ZCResKey& GetKey() const { return *this; }

    void* m_Data;
    unsigned long m_Size;
    int m_RetainCount;
    unsigned m_State;
    ZSResConvertFuncs m_Funcs;
    ZCFourCC m_Kind;
    ZCResContainer_Base* m_Container;
};

} // namespace RM
} // namespace zxZefraV9_7
