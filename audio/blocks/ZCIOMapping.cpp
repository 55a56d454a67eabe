// Channel roles and the stem tables.
#include "audio/blocks/ZCIOMapping.h"

#include <stddef.h>

namespace
{

// roles[k] is the role of channel k + 1, and only the first count entries are meaningful.
struct DefaultOrder
{
    int stem;
    int count;
    int roles[6];
};

// Stems with equal counts differ in where role 4 sits: second channel in 105, third in 111, fifth
// in 121. Each count must agree with kStemChannels.
const DefaultOrder kDefaultOrders[] = {
    {100, 1, {0}},
    {101, 2, {0, 1}},
    {105, 5, {0, 4, 1, 2, 3}},
    {106, 6, {0, 4, 1, 2, 3, 5}},
    {111, 5, {0, 1, 4, 2, 3}},
    {112, 6, {0, 1, 4, 2, 3, 5}},
    {121, 5, {0, 1, 2, 3, 4}},
    {122, 6, {0, 1, 2, 3, 4, 5}},
};

// Channel counts of the stems 100 to 127, in value order.
const int kStemChannels[28] = {
    1, 2, 3, 4, 4, 5, 6, 6, 7, 7, // 100 - 109
    8, 5, 6, 6, 7, 7, 8, 6, 7, 7, // 110 - 119
    8, 5, 6, 4, 5, 5, 3, 2        // 120 - 127
};

} // namespace

// A negative n becomes 0 in both initialisers, so the table's size and m_Count agree.
ZCIOMapping::ZCIOMapping(int n, bool defaultStereo) : m_Roles(n > 0 ? n : 0, eNoRole), m_Count(n > 0 ? n : 0)
{
    if (defaultStereo)
    {
        if (m_Count > 0)
            m_Roles[0] = static_cast<ChannelType>(0);
        if (m_Count > 1)
            m_Roles[1] = static_cast<ChannelType>(1);
    }
}

ZCIOMapping::ChannelType ZCIOMapping::GetTypeForChannel(int k) const
{
    return k >= 0 && k < m_Count ? m_Roles[k] : eNoRole;
}

int ZCIOMapping::GetMappedIOForType(ChannelType role) const
{
    // If several channels share a role, the lowest one wins; asking for eNoRole finds the first
    // unassigned channel.
    for (int k = 0; k < m_Count; ++k)
    {
        if (m_Roles[k] == role)
            return k;
    }
    return -1;
}

void ZCIOMapping::AssignIOMappingType(ChannelType role, int channelNumber)
{
    // Channel numbers start at 1 here but at 0 in the getters: channel 2 is stored at index 1.
    if (channelNumber >= 1 && channelNumber <= m_Count)
        m_Roles[channelNumber - 1] = role;
}

int ZCIOMapping::NumChannelsInStemFormat(ZefraInternalStemsType stem, int& count)
{
    if (stem < kZefraStem_First || stem > kZefraStem_Last)
    {
        count = 0;
        return -1;
    }
    // The range check above keeps the index within 0 to 27; stem 105 reads entry 5, which is 5
    // channels.
    count = kStemChannels[stem - kZefraStem_First];
    return 0;
}

ZCIOMapping* ZCIOMapping::InitSpeakerArrangementFromStemFormat(ZefraInternalStemsType stem)
{
    for (const DefaultOrder& order : kDefaultOrders)
    {
        if (order.stem != stem)
            continue;
        ZCIOMapping* mapping = new ZCIOMapping(order.count, false);
        for (int k = 0; k < order.count; ++k)
            mapping->AssignIOMappingType(static_cast<ChannelType>(order.roles[k]), k + 1);
        return mapping;
    }
    return nullptr;
}
