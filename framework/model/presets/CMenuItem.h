// CMenuItem: one line of a preset menu: its text, flag bits (passed to the view manager as they are),
// the preset it stands for (not owned) and the command choosing it carries out.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <cstdint>

class CPresetInfo;

class CMenuItem
{
public:
    enum EFlags : uint32_t
    {
        eSeparator = 0x01,
        eSubMenu = 0x02,
        eDisabled = 0x04,
        eChecked = 0x08,
        eSecondCheck = 0x20,
        eTitle = 0x40
    };

    enum ECommand : int32_t
    {
        eLoadPreset = 0,
        eDeletePreset = 1,
        eOpenPresetFile = 2,
        eClosePresetFile = 3,
        eLoadFullPreset = 4,
        eLoadParametersOnly = 5,
        eLoadPluginSpecific = 6,
        eSaveToNewFile = 7,
        eSaveActiveSetup = 8,
        eSaveToFileAs = 9,
        eSaveAsDefaultPreset = 10
    };

    // "Menu Item", no flags, no preset, command 0.
    CMenuItem();
    explicit CMenuItem(const char* text);
    explicit CMenuItem(const CMenuItem* other);
    CMenuItem(const CMenuItem& other) = default;
    CMenuItem& operator=(const CMenuItem& other) = default;
    CMenuItem& operator=(const CMenuItem* other);

    zxZefraV9_7::ZCFixedString<127> m_Text;
    uint32_t m_Flags;
    CPresetInfo* m_Preset;
    int32_t m_Command;
};
