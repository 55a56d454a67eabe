// CMenuDescription: one menu of a preset menu tree: its id and title, the view manager's pop-up menu
// it owns, and one item per line of that menu (sub-menu lines included, so a line's position in the
// menu is its position in the item list).
#pragma once

#include "framework/model/presets/CMenuItem.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "hosting/views/records/ZSPluginViewHandles.h"

#include <cstdint>
#include <vector>

typedef std::vector<CMenuItem*> CMenuItemPtrVec;

class CMenuDescription
{
public:
    // An empty description without a platform menu.
    CMenuDescription();
    // Makes the view manager's pop-up menu (font size 14); without a view manager there is none and
    // every line added fails.
    CMenuDescription(int16_t id, const char* title);
    ~CMenuDescription();
    CMenuDescription(const CMenuDescription&) = delete;
    CMenuDescription& operator=(const CMenuDescription&) = delete;

    // A copy of the item in the list and a line in the platform menu; the view manager's result.
    zxZefraV9_7::ZTErr AddMenuItem(const CMenuItem& item);
    // A sub-menu line (checked: 0x08 and 0x20) and a default item for it; the view manager's result.
    zxZefraV9_7::ZTErr AppendSubMenu(const char* text, CMenuDescription& subMenu, bool checked);

    const zxZefraV9_7::ZCFixedString<127>& GetMenuTitle() const { return m_Title; }
    int16_t GetMenuID() const { return m_ID; }
    ZSMenu* GetMenuHandle() const { return m_Menu; }
    const CMenuItemPtrVec& GetMenuItems() const { return m_Items; }
    // The creation error of the platform menu (0 when made).
    zxZefraV9_7::ZTErr GetCreationError() const { return m_CreationError; }
    int16_t GetMaxWidthPixel() const { return m_MaxWidthPixel; }
    void SetMaxWidthPixel(int16_t width) { m_MaxWidthPixel = width; }

private:
    zxZefraV9_7::ZCFixedString<127> m_Title;
    int16_t m_ID;
    ZSMenu* m_Menu;
    CMenuItemPtrVec m_Items;
    int16_t m_MaxWidthPixel;
    zxZefraV9_7::ZTErr m_CreationError;
};

typedef std::vector<CMenuDescription*> CMenuDescriptionPtrVec;

// Deletes every description of the list and empties it.
void ClearMenuDescriptions(CMenuDescriptionPtrVec& menus);
