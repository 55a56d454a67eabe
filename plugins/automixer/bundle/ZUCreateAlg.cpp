// CreateAlg: the variant by component subtype code.
#include "plugins/automixer/bundle/ZUCreateAlg.h"

#include "plugins/automixer/cTamselMixer_AlgT.h"

namespace TQTAMSEL
{

namespace
{
// Picks the mixer variant from the component's subtype code and allocates it with new; the two
// differ only in the second template argument, 32 or 64.
constexpr uint32_t kTMX4 = 0x544D5834; // 'TMX4'
constexpr uint32_t kTMX8 = 0x544D5838; // 'TMX8'
} // namespace

cTamselMixer_ALG* CreateAlg(const zxZefraV9_7::ZefraComponentInfo& info,
                            zxZefraV9_7::RM::ZTResContainerType& resources)
{
    switch (info.m_ComponentSubType.GetValue())
    {
    case kTMX4:
        return new cTamselMixer_AlgT<3, 32>(info, resources);
    case kTMX8:
        return new cTamselMixer_AlgT<3, 64>(info, resources);
    default:
        // An unknown subtype allocates nothing, so callers must check for null.
        return nullptr;
    }
}

} // namespace TQTAMSEL
