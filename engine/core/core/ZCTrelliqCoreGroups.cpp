// Latency groups: the table of 16 groups and the "All" entry.
#include "engine/core/core/ZCTrelliqCore.h"

#include <cstdio>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{
const int32_t kGroupColours[17] = {0xFFFFFF, 0xFFFF55, 0xFF55FF, 0xFF6868, 0x55FFFF, 0x55FF55,
                                   0x7878FF, 0x787878, 0xBBBBBB, 0xFC8A19, 0xD001D0, 0x00B8B8,
                                   0x00C700, 0x00FFAE, 0xFFDB11, 0xDDB2DA, 0xFDFCDA};
} // namespace

void ZCTrelliqCore::InitDefaultGroupInfo()
{
    std::memset(m_Groups, 0, sizeof m_Groups);
    for (int i = 0; i < 17; ++i)
    {
        if (i < 16)
            std::snprintf(m_Groups[i].name, sizeof m_Groups[i].name, "Group %02d", i + 1);
        else
            std::snprintf(m_Groups[i].name, sizeof m_Groups[i].name, "All");
        m_Groups[i].colour = kGroupColours[i];
    }
}

ZTErr ZCTrelliqCore::GetGroupInfo(int group, ZCTQ_GROUP_INFO* out) const
{
    if (out == nullptr || group < -1 || group > 15)
        return -1;
    *out = m_Groups[group == -1 ? 16 : group];
    return eNoErr;
}
