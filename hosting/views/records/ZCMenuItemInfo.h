// ZCMenuItemInfo: the description of one pop-up menu item as the view managers add, describe and
// look it up, with its flag bits and the tag packing of the parent id and the index.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/types/TBitVector.h"
#include "hosting/views/records/ZSPluginViewHandles.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace PVM
{

class ZCNativeImage;

enum : unsigned int
{
    kMenuItemSeparator = 0x01,
    kMenuItemHasSubMenu = 0x02,
    kMenuItemDisabled = 0x04,
    kMenuItemChecked = 0x08,
    kMenuItemExclusive = 0x10,
    kMenuItemBullet = 0x20,
    kMenuItemUnderlined = 0x40
};

class ZCMenuItemInfo
{
public:
    ZCMenuItemInfo() { clear(); }

    void clear()
    {
        text.clear();
        parentID = -1;
        menu = nullptr;
        subMenu = nullptr;
        flags.Clear();
        normalImage = nullptr;
        selectedImage = nullptr;
        userData = nullptr;
        index = -1;
    }

    ZCFixedString<255> text;
    int16_t parentID;
    ZSMenu* menu;
    ZSMenu* subMenu;
    TBitVector<unsigned int> flags;
    ZCNativeImage* normalImage; // not owned
    ZCNativeImage* selectedImage;
    void* userData; // null is replaced by the item's index when it is added or described
    int16_t index;  // -1: append when adding, not found after a search
};

inline void Pack(uint16_t high, uint16_t low, uint32_t& out)
{
    out = (static_cast<uint32_t>(high) << 16) | low;
}

inline void UnPack(uint32_t packed, uint16_t& high, uint16_t& low)
{
    high = static_cast<uint16_t>(packed >> 16);
    low = static_cast<uint16_t>(packed & 0xFFFF);
}

} // namespace PVM
} // namespace zxZefraV9_7
