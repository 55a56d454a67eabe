// ZCDynamicFactoryPreset: one folder of dynamic factory presets as a plug-in describes it: where it
// is, how its tree becomes menus, and which preset type its files must hold.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/files/paths/ZCStPath.h"

#include <cstdint>

struct ZCDynamicFactoryPreset
{
    ZCDynamicFactoryPreset();

    zxZefraV9_7::FM::ZCStPath m_Path;
    // Sub-folders are parsed too.
    bool m_Recurse;
    // The folder tree gives the menu structure (else sub-folders merge, presets grouped by "Group").
    bool m_FolderMenus;
    // Each preset file becomes its own sub-menu.
    bool m_FileMenus;
    // The whole folder is one sub-menu titled m_MenuTitle.
    bool m_OwnMenu;
    zxZefraV9_7::ZCFixedString<127> m_MenuTitle;
    // A disabled line before the folder's entries, when not empty.
    zxZefraV9_7::ZCFixedString<127> m_Heading;
    int32_t m_SeparatorBefore;
    // '????': the algorithm's type.
    zxZefraV9_7::ZCFourCC m_PresetType;
    bool m_AllowCompatibleTypes;
};
