// ZCZefraAPIFuncPtrs: the host's table of the 129 plug-in entry points of one loaded bundle, bound by
// exact, case-sensitive name. A slot the bundle does not export stays null; nothing is required.
#pragma once

#include "hosting/loader/ZCDLLInterface.h"

#include <cstddef>

namespace zxZefraV9_7
{

class ZCZefraAPIFuncPtrs : public Utils::ZCDLLInterface
{
public:
    // Slot positions, 0-based, in table order (eZP_ActivateWindow is position 1 of the table).
    enum EEntry
    {
#define ZP_ENTRY(name, ...) eZP_##name,
#include "hosting/loader/ZPEntryPoints.def"
#undef ZP_ENTRY
        kNumEntries
    };

    // An empty name map and null slots; the owner calls InitFuncPtrsAndMap right after.
    ZCZefraAPIFuncPtrs();
    ~ZCZefraAPIFuncPtrs() override;

    void InitFuncPtrsAndMap() override;
    void AssignFuncPtrsFromMap() override;

    ZTFuncPtr GetSlot(EEntry entry) const
    {
        return m_Slots[entry];
    }
    ZTFuncPtr GetSlot(size_t index) const
    {
        return index < kNumEntries ? m_Slots[index] : nullptr;
    }
    // The slot cast to the entry's form, for the callers of the entry points.
    template <typename F> F GetSlotAs(EEntry entry) const
    {
        return reinterpret_cast<F>(m_Slots[entry]);
    }

    // The exported name of a position ("ZP_ActivateWindow"); null outside the table.
    static const char* GetEntryName(size_t index);

private:
    ZTFuncPtr m_Slots[kNumEntries];
};

static_assert(ZCZefraAPIFuncPtrs::kNumEntries == 129, "the plug-in API has 129 entry points");

} // namespace zxZefraV9_7
