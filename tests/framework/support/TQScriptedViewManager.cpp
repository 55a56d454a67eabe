// The scripted view manager of the framework tests.
#include "tests/framework/support/TQScriptedViewManager.h"

#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/records/ZCGetUserTextCreateOpts.h"
#include "hosting/views/records/ZCMenuCreationOptions.h"
#include "hosting/views/records/ZCMenuItemInfo.h"

using namespace zxZefraV9_7;

namespace tq_framework_test
{

// Stands in for the installed view manager and plays back queued answers, taking one from the
// front for each menu, alert or dialog. A menu handle is the address of a Menu held in m_Menus,
// and operations on it go through Find. Disposed menus are flagged and kept, so an old handle is
// recognised as dead and its address is not reused by a new menu. Installing returns the manager
// that was there before, so nested instances must be destroyed in reverse order.
TQScriptedViewManager::TQScriptedViewManager() : m_Previous(PVM::InstallManager(this)) {}

TQScriptedViewManager::~TQScriptedViewManager()
{
    PVM::InstallManager(m_Previous);
}

int TQScriptedViewManager::LiveMenus() const
{
    int live = 0;
    for (const auto& menu : m_Menus)
        if (!menu->disposed)
            ++live;
    return live;
}

// Recurses with two more blanks per level: a line "Sort" with flags 0 and a sub-menu line "Name"
// with flags 1 give "Sort|0", then "  Name|1". It ends only if no menu contains itself.
std::string TQScriptedViewManager::Dump(const Menu& menu, int depth)
{
    std::string out;
    for (const Line& line : menu.lines)
    {
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + line.text + "|" +
               std::to_string(line.flags) + "\n";
        if (line.subMenu != nullptr)
            out += Dump(*static_cast<const Menu*>(line.subMenu), depth + 1);
    }
    return out;
}

// No view is ever made here; callers get null and an error.
ZTErr TQScriptedViewManager::CreatePluginView(const PVM::ZCPluginViewCreateOptions&, ZSPluginView*& out)
{
    out = nullptr;
    return -1;
}

// Reports the calling thread for whatever view is passed.
zxThread::ZCThreadRef TQScriptedViewManager::GetThreadWhereViewWasCreated(ZSPluginView*)
{
    return zxThread::ZCThreadRef::Current();
}

ZTErr TQScriptedViewManager::GetNativeView(ZSPluginView*, void*& out)
{
    out = nullptr;
    return -1;
}

ZTErr TQScriptedViewManager::GetNativeParentView(ZSPluginView*, void*& out)
{
    out = nullptr;
    return -1;
}

// Compares addresses without reading through the handle, so null, unknown and disposed menus can
// all be passed in and give null.
TQScriptedViewManager::Menu* TQScriptedViewManager::Find(ZSMenu* menu)
{
    for (const auto& owned : m_Menus)
        if (reinterpret_cast<ZSMenu*>(owned.get()) == menu && !owned->disposed)
            return owned.get();
    return nullptr;
}

ZTErr TQScriptedViewManager::AlertBox(PVM::ZCGetUserTextCreateOpts& options)
{
    m_AlertTexts.push_back(std::string(options.message.c_str()) + ": " + options.information.c_str());
    // An empty script counts as a refusal.
    const bool ok = m_AlertAnswers.empty() ? false : m_AlertAnswers.front();
    if (!m_AlertAnswers.empty())
        m_AlertAnswers.pop_front();
    // The choice is reported in options.result, 0 or -2; the return value is 0 either way.
    options.result = ok ? 0 : -2;
    return 0;
}

ZTErr TQScriptedViewManager::CreatePopupMenu(const PVM::ZCMenuCreationOptions& options, ZSMenu*& out)
{
    out = nullptr;
    // The failure code stays in force until it is set to 0, and no menu is stored meanwhile.
    if (m_CreateFailure != 0)
        return m_CreateFailure;
    m_Menus.push_back(std::make_unique<Menu>());
    m_Menus.back()->fontSize = options.fontSize;
    out = reinterpret_cast<ZSMenu*>(m_Menus.back().get());
    return 0;
}

// Marks this menu alone. Its sub-menus remain live and need their own call, while parent lines
// pointing at it stay readable because the Menu is kept.
ZTErr TQScriptedViewManager::DisposeMenu(ZSMenu* menu)
{
    Menu* found = Find(menu);
    if (found == nullptr)
        return -1;
    found->disposed = true;
    return 0;
}

ZTErr TQScriptedViewManager::ClearMenu(ZSMenu* menu)
{
    Menu* found = Find(menu);
    if (found == nullptr)
        return -1;
    found->lines.clear();
    return 0;
}

ZTErr TQScriptedViewManager::AddMenuItem(ZSMenu* menu, PVM::ZCMenuItemInfo& item)
{
    Menu* found = Find(menu);
    if (found == nullptr)
        return -1;
    // A line's index is its position in this vector, starting at 0.
    found->lines.push_back({item.text.c_str(), item.flags.Get(), item.parentID, nullptr});
    return 0;
}

ZTErr TQScriptedViewManager::GetMenuItemCount(ZSMenu* menu, uint16_t& out)
{
    Menu* found = Find(menu);
    if (found == nullptr)
        return -1;
    // Lines of sub-menus are not included; a sub-menu counts as the one line that opens it.
    out = static_cast<uint16_t>(found->lines.size());
    return 0;
}

ZTErr TQScriptedViewManager::AddSubMenu(ZSMenu* menu, PVM::ZCMenuItemInfo& item, ZSMenu* subMenu)
{
    Menu* found = Find(menu);
    Menu* sub = Find(subMenu);
    if (found == nullptr || sub == nullptr)
        return -1;
    // Stores a pointer, not a copy, so lines added to the sub-menu later still show up under the
    // parent.
    found->lines.push_back({item.text.c_str(), item.flags.Get(), item.parentID, sub});
    return 0;
}

// Tests a line before the sub-menu under it, so a sub-menu's title wins over an equal text inside
// it. Flags are not consulted. The index is relative to chosenMenu: with lines A and B, and C and
// D under B, choosing D gives B's sub-menu and index 1. Without a match the outputs are left
// alone.
bool TQScriptedViewManager::Choose(const Menu& menu, const std::string& text, ZSMenu*& chosenMenu,
                                   PVM::ZCMenuItemInfo& item)
{
    for (size_t i = 0; i < menu.lines.size(); ++i)
    {
        const Line& line = menu.lines[i];
        if (line.text == text)
        {
            chosenMenu = reinterpret_cast<ZSMenu*>(const_cast<Menu*>(&menu));
            item.text = line.text;
            item.index = static_cast<int16_t>(i);
            item.parentID = static_cast<int16_t>(line.parentID);
            return true;
        }
        if (line.subMenu != nullptr &&
            Choose(*static_cast<const Menu*>(line.subMenu), text, chosenMenu, item))
            return true;
    }
    return false;
}

ZTErr TQScriptedViewManager::ActivatePopup(ZSMenu* menu, ZSPluginView* const&, const ZCPoint2D<short>& point,
                                           ZSMenu*& chosenMenu, PVM::ZCMenuItemInfo& item, bool)
{
    Menu* found = Find(menu);
    if (found == nullptr)
        return -1;
    // Recorded before the answer is looked up, so dismissed menus are logged too, and the three
    // lists keep matching positions. An empty menu is logged with id -1.
    m_Shown.push_back(Dump(*found));
    m_ShownIDs.push_back(found->lines.empty() ? -1 : found->lines.front().parentID);
    m_Points.push_back(point);
    // Preset to "nothing chosen", so early returns and a failed search leave no stale choice.
    chosenMenu = nullptr;
    item.index = -1;
    if (m_MenuAnswers.empty())
        return -2;
    const MenuAnswer answer = m_MenuAnswers.front();
    m_MenuAnswers.pop_front();
    if (answer.code != 0)
        return answer.code;
    // A text that is not in the menu looks like a dismissal, and the answer is used up all the
    // same.
    return Choose(*found, answer.text, chosenMenu, item) ? 0 : -2;
}

ZTErr TQScriptedViewManager::ActivateWindowDialog(ZTResContainerType, PVM::ZCGetUserTextCreateOpts& options,
                                                  bool& accepted)
{
    // Both texts are saved first because options.text is overwritten or cleared below.
    m_Prompts.push_back(options.information.c_str());
    m_InitialTexts.push_back(options.text.c_str());
    accepted = false;
    if (m_DialogAnswers.empty())
    {
        options.text.clear();
        return -2;
    }
    // Copied, because pop_front destroys the queued entry.
    const DialogAnswer answer = m_DialogAnswers.front();
    m_DialogAnswers.pop_front();
    // A refusal acts like an empty script: cleared text, accepted false and -2. Any text queued
    // with it is dropped.
    if (!answer.accept)
    {
        options.text.clear();
        return -2;
    }
    accepted = true;
    options.text = answer.text;
    return 0;
}

} // namespace tq_framework_test
