// Latency groups: the table of 16 groups and the "All" entry.
#include "engine/core/core/ZCTrelliqCore.h"

#include "foundation/xml/tree/ZUXMLSubElements.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{
const char* const kGroupsSource = "engine/core/core/ZCTrelliqCoreGroups";
// The order must match m_Groups: entries 0 to 15 colour the numbered groups and entry 16 colours
// "All". InitDefaultGroupInfo reads all 17 by index.
const int32_t kGroupColours[17] = {0xFFFFFF, 0xFFFF55, 0xFF55FF, 0xFF6868, 0x55FFFF, 0x55FF55,
                                   0x7878FF, 0x787878, 0xBBBBBB, 0xFC8A19, 0xD001D0, 0x00B8B8,
                                   0x00C700, 0x00FFAE, 0xFFDB11, 0xDDB2DA, 0xFDFCDA};
} // namespace

void ZCTrelliqCore::InitDefaultGroupInfo()
{
    // Clearing comes first because it also sets the latency type, unit and value of each entry to
    // zero, which nothing below does.
    std::memset(m_Groups, 0, sizeof m_Groups);
    for (int i = 0; i < 17; ++i)
    {
        // Entries count from zero but names count from one, so i = 0 becomes "Group 01" and i = 15
        // becomes "Group 16".
        if (i < 16)
            std::snprintf(m_Groups[i].name, sizeof m_Groups[i].name, "Group %02d", i + 1);
        else
            std::snprintf(m_Groups[i].name, sizeof m_Groups[i].name, "All");
        m_Groups[i].colour = kGroupColours[i];
    }
}

ZTErr ZCTrelliqCore::GetGroupInfo(int group, ZCTQ_GROUP_INFO* out) const
{
    // Callers pass -1 for "All", which is stored at entry 16. Passing 16 itself is refused, and
    // *out is left untouched on failure.
    if (out == nullptr || group < -1 || group > 15)
        return -1;
    *out = m_Groups[group == -1 ? 16 : group];
    return eNoErr;
}

// ---- latency alignment of the groups ----
namespace
{
tq_session::GroupInfo SessionRecord(int entry, const ZCTQ_GROUP_INFO& info)
{
    // strnlen stops at the size of the array, so a name that fills it without a terminator is not
    // read past its end.
    return tq_session::GroupInfo(entry, std::string(info.name, strnlen(info.name, sizeof info.name)),
                                 info.latencyType, info.latencyUnit, info.latencyValue);
}

// Reading stops at the first character that is not a digit, so "12x" gives 12, and text without a
// leading number gives 0.
int IntegerOf(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}
} // namespace

// The table in memory is changed first and the session store second. A failed store update is only
// logged: the new values stay in force, and the return value comes from UpdateRackLatencies alone.
ZTErr ZCTrelliqCore::SetGroupLatencyAlignment(int group, int type, int unit, int value)
{
    if (group < -1 || group > 15)
        return -1;
    const int entry = group == -1 ? 16 : group;
    ZCTQ_GROUP_INFO& info = m_Groups[entry];
    // Setting the values a group already has writes nothing and leaves the session's dirty state
    // alone, but the rack latencies are still updated below.
    if (info.latencyType != type || info.latencyUnit != unit || info.latencyValue != value)
    {
        info.latencyType = type;
        info.latencyUnit = unit;
        info.latencyValue = value;
        if (!m_Session->i_update_group(SessionRecord(entry, info)).ok())
            LogString(3, "Error updating Group Latency Alignment.", kGroupsSource, __LINE__);
        SetSessionDirty(true);
    }
    return UpdateRackLatencies();
}

ZTErr ZCTrelliqCore::SetGroupName(int group, const char* name)
{
    // Unlike the latency setter, this one refuses -1, so "All" cannot be renamed here.
    if (group < 0 || group > 15 || name == nullptr)
        return -1;
    ZCTQ_GROUP_INFO& info = m_Groups[group];
    // The name is cut to fit before it is compared, so a long name that differs from the current
    // one only beyond the cut counts as unchanged. The zero fill supplies the terminator and
    // leaves no old bytes behind after the copy.
    char cut[sizeof info.name] = {0};
    std::strncpy(cut, name, sizeof cut - 1);
    if (std::strncmp(cut, info.name, sizeof info.name) == 0)
        return eNoErr;
    std::memcpy(info.name, cut, sizeof info.name);
    // The session is marked dirty before the store is tried, because the name in memory has
    // already changed and stays changed even when -1 is returned.
    SetSessionDirty(true);
    if (!m_Session->i_update_group(SessionRecord(group, info)).ok())
    {
        LogString(3, "Error updating Group Name.", kGroupsSource, __LINE__);
        return -1;
    }
    return eNoErr;
}

// Only groups present in the XML are overwritten, and their colours are kept. A number that
// appears twice takes its last entry. Nothing is sent to the session store here.
ZTErr ZCTrelliqCore::LoadGroups(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return -1;
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child == nullptr || std::strcmp(child->GetName().c_str(), "Group") != 0)
            continue;
        const int number = IntegerOf(XML::SubElementValue(child, "Number"));
        if (number < 0 || number > 16)
            continue;
        // The XML numbers groups differently from the callers above: 0 is "All" and goes to entry
        // 16, 1 goes to entry 0, and 16 goes to entry 15.
        ZCTQ_GROUP_INFO& info = m_Groups[number == 0 ? 16 : number - 1];
        std::memset(info.name, 0, sizeof info.name);
        std::strncpy(info.name, XML::SubElementValue(child, "Name").c_str(), sizeof info.name - 1);
        info.latencyType = IntegerOf(XML::SubElementValue(child, "LatencyType"));
        info.latencyUnit = IntegerOf(XML::SubElementValue(child, "LatencyValueUnit"));
        info.latencyValue = IntegerOf(XML::SubElementValue(child, "LatencyValue_x10"));
    }
    return eNoErr;
}
