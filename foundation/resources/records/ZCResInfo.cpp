// ZCResInfo: a resource record.
#include "foundation/resources/records/ZCResInfo.h"

namespace zxZefraV9_7
{
namespace RM
{

// Keeps a resource's data together with the functions that free it. A record starts empty, takes
// its conversions through SetConvertFuncs and lets go of its data in ReleaseData; the destructor
// does not free the data itself.
ZCResInfo::ZCResInfo(const ZCResKey& key)
    : ZCResKey(key), m_Data(nullptr), m_Size(0), m_RetainCount(0),
      m_State(0), m_Funcs{nullptr, nullptr, nullptr, nullptr, ZCFourCC(kResKindNone)}, m_Kind(kResKindNone),
      m_Container(nullptr)
{
}

ZCResInfo::ZCResInfo(ZCResInfo&& other) noexcept
    : ZCResKey(other), m_Data(other.m_Data), m_Size(other.m_Size), m_RetainCount(other.m_RetainCount),
      m_State(other.m_State), m_Funcs(other.m_Funcs), m_Kind(other.m_Kind), m_Container(other.m_Container)
{
    // With its pointer cleared, the source's ReleaseData skips the release function, so the block
    // is not freed twice.
    other.m_Data = nullptr;
    other.m_Size = 0;
}

void ZCResInfo::SetConvertFuncs(const ZSResConvertFuncs* funcs)
{
    m_Funcs = funcs != nullptr ? *funcs : GetDefaultResConvertFuncs();
    m_Kind = m_Funcs.m_Kind;
}

ZTErr ZCResInfo::ReleaseData()
{
    ZTErr err = eNoErr;
    if (m_Data != nullptr)
    {
        ZTResReleaseFunc release =
            m_Funcs.m_Release != nullptr ? m_Funcs.m_Release : GetDefaultResConvertFuncs().m_Release;
        err = release(m_Data, m_Funcs.m_Context);
    }
    // Cleared even when the release reports an error, so a second call does nothing and returns
    // eNoErr.
    m_Data = nullptr;
    m_Size = 0;
    return err;
}

} // namespace RM
} // namespace zxZefraV9_7
