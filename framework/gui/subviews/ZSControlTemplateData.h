// ZSControlTemplateData: how many copies of one template control the sub-views made so far; it
// numbers the copies' names across the whole sub-view tree.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <cstdint>
#include <map>

struct ZSControlTemplateData
{
    uint32_t m_Count = 0;
};

typedef std::map<zxZefraV9_7::ZCFixedString<63>, ZSControlTemplateData> ZTControlTemplateMap;
