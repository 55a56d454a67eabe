// ZCZefraAPIFuncPtrs: the names come from one list, so the map, the slots and their positions agree.
#include "hosting/loader/ZCZefraAPIFuncPtrs.h"

namespace zxZefraV9_7
{

namespace
{

const char* const kEntryNames[] = {
#define ZP_ENTRY(name, ...) "ZP_" #name,
#include "hosting/loader/ZPEntryPoints.def"
#undef ZP_ENTRY
};

static_assert(sizeof(kEntryNames) / sizeof(kEntryNames[0]) == ZCZefraAPIFuncPtrs::kNumEntries,
              "one name per slot");

// Every name without a function, sorted once: each loader's table starts as a copy of it. Never
// destroyed, so a loader made or reset late in the process's exit still finds it.
const Utils::ZCDLLInterface::ZTNameMap& UnboundNames()
{
    static const Utils::ZCDLLInterface::ZTNameMap* names = []
    {
        auto* map = new Utils::ZCDLLInterface::ZTNameMap;
        for (const char* name : kEntryNames)
            (*map)[ZCFixedString<127>(name)] = nullptr;
        return map;
    }();
    return *names;
}

} // namespace

ZCZefraAPIFuncPtrs::ZCZefraAPIFuncPtrs() : m_Slots{} {}

ZCZefraAPIFuncPtrs::~ZCZefraAPIFuncPtrs() = default;

const char* ZCZefraAPIFuncPtrs::GetEntryName(size_t index)
{
    return index < kNumEntries ? kEntryNames[index] : nullptr;
}

void ZCZefraAPIFuncPtrs::InitFuncPtrsAndMap()
{
    m_NameMap = UnboundNames();
    for (ZTFuncPtr& slot : m_Slots)
        slot = nullptr;
}

void ZCZefraAPIFuncPtrs::AssignFuncPtrsFromMap()
{
    for (size_t i = 0; i < kNumEntries; ++i)
    {
        auto found = m_NameMap.find(ZCFixedString<127>(kEntryNames[i]));
        m_Slots[i] = found != m_NameMap.end() ? found->second : nullptr;
    }
}

} // namespace zxZefraV9_7
