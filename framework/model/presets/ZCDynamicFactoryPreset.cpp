// A dynamic factory preset folder's description.
#include "framework/model/presets/ZCDynamicFactoryPreset.h"

ZCDynamicFactoryPreset::ZCDynamicFactoryPreset()
    : m_Recurse(false), m_FolderMenus(false), m_FileMenus(false), m_OwnMenu(false), m_SeparatorBefore(0),
      m_PresetType(0x3F3F3F3F), m_AllowCompatibleTypes(true)
{
}
