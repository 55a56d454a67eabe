// CPresetMenu: turns lists of presets into preset menu lines: check marks for the current preset,
// sub-menus for preset groups, and sub-menus for presets whose plug-in-specific blocks the plug-in
// offers one by one. Sub-menus take the ids 3650 plus a running number.
#pragma once

#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/presets/CMenuDescription.h"
#include "framework/model/presets/CPresetInfo.h"

#include <cstdint>

class CPresetMenu
{
public:
    static constexpr int16_t kLoadMenuID = 3500;
    static constexpr int16_t kSaveMenuID = 3501;
    static constexpr int16_t kSubMenuIDBase = 3650;

    CPresetMenu(const CPublicAlg& algorithm, const CPresetInfo* current, bool deleteMode);

    const CPublicAlg& GetAlgorithm() const { return m_Algorithm; }
    const CPresetInfo* GetCurrentPreset() const { return m_CurrentPreset; }
    bool IsDeleteMode() const { return m_DeleteMode; }
    // A new sub-menu with the next number (the number is taken even when the caller drops it).
    CMenuDescription* NewSubMenu(const char* title);
    int16_t TakeSubMenuNumber() { return m_SubMenuCounter++; }

    static int CopyMenu(const CMenuDescriptionPtrVec& from, CMenuDescriptionPtrVec& to);
    // A later enabled preset of the list at or after the position's group is the current one.
    bool HasCheckedItems(const CPresetInfoPtrVec& presets, size_t position) const;
    // One line per preset into the first menu, or into the menus of their groups.
    int CreateMenuItems_PresetInfoVec(CMenuDescriptionPtrVec& menus, CPresetInfoPtrVec& presets, bool flat,
                                      bool& anyChecked);
    // The plug-in-specific sub-menu of the item's preset (made and appended to the menus; subMenu
    // receives it, null when none). True when the preset is to be left out of the menu.
    bool CreateMenuItems_FilterSpecificChunks(CMenuDescriptionPtrVec& menus, CMenuItem& item,
                                              CMenuDescription*& subMenu);
    int LoadMenu_IterateOneDynamicFactoryPresetsFile(CMenuDescriptionPtrVec& menus,
                                                     CPresetInfoPtrVec& presets, bool flat, bool fileMenu,
                                                     bool& anyChecked);

private:
    CPublicAlg m_Algorithm;
    const CPresetInfo* m_CurrentPreset;
    bool m_DeleteMode;
    int16_t m_SubMenuCounter;
};
