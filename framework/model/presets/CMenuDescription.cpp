// Preset menus on the view manager's pop-up menus.
#include "framework/model/presets/CMenuDescription.h"

#include "framework/model/presets/CPresetAPI.h"

#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/records/ZCMenuCreationOptions.h"
#include "hosting/views/records/ZCMenuItemInfo.h"

using namespace zxZefraV9_7;

// Builds pop-up menus through the view manager while keeping a matching list of items. The
// constructor creates the menu and stores any error, and the add methods then extend the list and
// the menu together. Without a menu they still extend the list but return an error.
CMenuDescription::CMenuDescription() : m_ID(0), m_Menu(nullptr), m_MaxWidthPixel(0), m_CreationError(0) {}

CMenuDescription::CMenuDescription(int16_t id, const char* title)
    : m_Title(title), m_ID(id), m_Menu(nullptr), m_MaxWidthPixel(0), m_CreationError(0)
{
    if (PVM::GetSpecificManager() == nullptr)
    {
        m_CreationError = CPresetAPI::kNoViewManager;
        return;
    }
    PVM::ZCMenuCreationOptions options;
    options.fontSize = 14;
    m_CreationError = PVM::CreatePopupMenu(options, m_Menu);
    // Null marks a failed creation for the add methods and the destructor.
    if (m_CreationError != eNoErr)
        m_Menu = nullptr;
}

CMenuDescription::~CMenuDescription()
{
    for (CMenuItem* item : m_Items)
        delete item;
    // The view manager is checked again because it may be gone by now.
    if (m_Menu != nullptr && PVM::GetSpecificManager() != nullptr)
        PVM::DisposeMenu(m_Menu);
}

ZTErr CMenuDescription::AddMenuItem(const CMenuItem& item)
{
    m_Items.push_back(new CMenuItem(item));
    // The stored creation error is preferred; a default-constructed description has none and
    // reports eMemNullPointer.
    if (m_Menu == nullptr)
        return m_CreationError != eNoErr ? m_CreationError : eMemNullPointer;
    PVM::ZCMenuItemInfo info;
    info.text = item.m_Text;
    info.flags.Set(item.m_Flags);
    info.parentID = m_ID;
    info.index = -1;
    return PVM::AddMenuItem(m_Menu, info);
}

ZTErr CMenuDescription::AppendSubMenu(const char* text, CMenuDescription& subMenu, bool checked)
{
    // The line's entry marks it as a sub-menu line, so that choosing it is known to do nothing.
    CMenuItem* line = new CMenuItem();
    line->m_Flags = CMenuItem::eSubMenu;
    // Added before the menu check, so the list keeps one entry per requested line.
    m_Items.push_back(line);
    if (m_Menu == nullptr)
        return m_CreationError != eNoErr ? m_CreationError : eMemNullPointer;
    PVM::ZCMenuItemInfo info;
    info.text = text;
    info.flags.Set(CMenuItem::eSubMenu | (checked ? CMenuItem::eChecked | CMenuItem::eSecondCheck : 0u));
    info.parentID = m_ID;
    info.index = -1;
    return PVM::AddSubMenu(m_Menu, info, subMenu.GetMenuHandle());
}

void ClearMenuDescriptions(CMenuDescriptionPtrVec& menus)
{
    // The list owns its menus, so pointers to them kept elsewhere become invalid here.
    for (CMenuDescription* menu : menus)
        delete menu;
    menus.clear();
}
