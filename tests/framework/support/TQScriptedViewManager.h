// TQScriptedViewManager: a plug-in view manager for the framework tests. It records every pop-up menu
// made through it (lines with their texts, flags, owning menu ids and sub-menus, and the point each
// was shown at) and answers menu choices, alerts and the preset-name dialog from a script: a line
// chosen by its text, a dismissal, or an error code.
#pragma once

#include "hosting/views/ZCPluginViewManagerMacBase.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tq_framework_test
{

class TQScriptedViewManager : public zxZefraV9_7::PVM::ZCPluginViewManagerMacBase
{
public:
    typedef zxZefraV9_7::ZTErr ZTErr;
    typedef ::ZSMenu ZSMenu;

    struct Line
    {
        std::string text;
        unsigned flags;
        int parentID;
        const void* subMenu; // the Menu of a sub-menu line, else null
    };
    struct Menu
    {
        int fontSize = 0;
        std::vector<Line> lines;
        bool disposed = false;
    };
    // One answer to a menu: choose the first line (depth first, in order) with that text, or give
    // the code (-2 a dismissal).
    struct MenuAnswer
    {
        std::string text;
        ZTErr code;
    };
    struct DialogAnswer
    {
        std::string text;
        bool accept;
    };

    // Installs itself as the process's view manager; the destructor puts the previous one back.
    TQScriptedViewManager();
    ~TQScriptedViewManager() override;

    void ChooseMenuLine(const std::string& text) { m_MenuAnswers.push_back({text, 0}); }
    void DismissMenu(ZTErr code = -2) { m_MenuAnswers.push_back({"", code}); }
    void AnswerAlert(bool ok) { m_AlertAnswers.push_back(ok); }
    void AnswerNameDialog(const std::string& text, bool accept = true)
    {
        m_DialogAnswers.push_back({text, accept});
    }
    // Every new pop-up menu fails with the code (0: made again).
    void FailMenuCreation(ZTErr code) { m_CreateFailure = code; }

    // The menus shown, root first (the last shown is last), as text: one line each, "text|flags",
    // sub-menus indented by two blanks after their line.
    const std::vector<std::string>& ShownMenus() const { return m_Shown; }
    const std::vector<int>& ShownIDs() const { return m_ShownIDs; }
    std::vector<zxZefraV9_7::ZCPoint2D<short>> ShownPoints() const { return m_Points; }
    // The prompts of the name dialogs and the texts of the alerts, in order.
    const std::vector<std::string>& DialogPrompts() const { return m_Prompts; }
    const std::vector<std::string>& DialogInitialTexts() const { return m_InitialTexts; }
    const std::vector<std::string>& AlertTexts() const { return m_AlertTexts; }
    // Menus made and not yet disposed.
    int LiveMenus() const;

    static std::string Dump(const Menu& menu, int depth = 0);

    // The view manager's operations.
    int GetRuntimeEnviron() override { return 1; }
    ZTErr CreatePluginView(const zxZefraV9_7::PVM::ZCPluginViewCreateOptions&, ZSPluginView*&) override;
    zxZefraV9_7::zxThread::ZCThreadRef GetThreadWhereViewWasCreated(ZSPluginView*) override;
    ZTErr DisposePluginView(ZSPluginView*) override { return 0; }
    ZTErr ShowPluginView(ZSPluginView*) override { return 0; }
    ZTErr HidePluginView(ZSPluginView*) override { return 0; }
    ZTErr LockPluginView(ZSPluginView*) override { return 0; }
    ZTErr UnlocPluginView(ZSPluginView*) override { return 0; }
    ZTErr GetNativeView(ZSPluginView*, void*& out) override;
    ZTErr GetNativeParentView(ZSPluginView*, void*& out) override;
    ZTErr GetViewBounds(ZSPluginView*, zxZefraV9_7::ZURect<int>&) override { return 0; }
    ZTErr InvalidateRect(ZSPluginView*, const zxZefraV9_7::ZURect<int>&) override { return 0; }
    ZTErr RenderNow(ZSPluginView*) override { return 0; }
    ZTErr RepositionView(ZSPluginView*, const zxZefraV9_7::ZCPoint2D<short>&, bool, bool, bool) override
    {
        return 0;
    }
    ZTErr ResizeView(ZSPluginView*, uint16_t, uint16_t, bool) override { return 0; }
    ZTErr ActivateTextBox(ZSPluginView*, const zxZefraV9_7::ZCPoint2D<short>&,
                          const zxZefraV9_7::ZCPoint2D<short>&, zxZefraV9_7::ZCFixedStringBase&,
                          zxZefraV9_7::PVM::ZefraTextDismissalKey*, bool, const char*, unsigned) override
    {
        return -1;
    }
    ZTErr ActivateAboutBox(const zxZefraV9_7::PVM::ZCAboutBoxInfo&, void*) override { return 0; }
    ZTErr GetMenuItemByUserData(ZSMenu*, const void*, zxZefraV9_7::PVM::ZCMenuItemInfo&) override
    {
        return -1;
    }
    ZTErr AlertBox(zxZefraV9_7::PVM::ZCGetUserTextCreateOpts& options) override;
    ZTErr CreatePopupMenu(const zxZefraV9_7::PVM::ZCMenuCreationOptions& options, ZSMenu*& out) override;
    ZTErr DisposeMenu(ZSMenu* menu) override;
    ZTErr ClearMenu(ZSMenu* menu) override;
    ZTErr AddMenuItem(ZSMenu* menu, zxZefraV9_7::PVM::ZCMenuItemInfo& item) override;
    ZTErr GetMenuItemCount(ZSMenu* menu, uint16_t& out) override;
    ZTErr GetMenuItemByIndex(ZSMenu*, uint16_t, zxZefraV9_7::PVM::ZCMenuItemInfo&) override { return -1; }
    ZTErr GetMenuItemByTitle(ZSMenu*, const zxZefraV9_7::ZCFixedString<255>&,
                             zxZefraV9_7::PVM::ZCMenuItemInfo&) override
    {
        return -1;
    }
    ZTErr UpdateMenuItem(ZSMenu*, uint16_t, zxZefraV9_7::PVM::ZCMenuItemInfo&) override { return -1; }
    ZTErr RemoveMenuItem(ZSMenu*, uint16_t) override { return -1; }
    ZTErr AddSubMenu(ZSMenu* menu, zxZefraV9_7::PVM::ZCMenuItemInfo& item, ZSMenu* subMenu) override;
    ZTErr GetSubMenuByIndex(ZSMenu*, uint16_t, zxZefraV9_7::PVM::ZCMenuItemInfo&, ZSMenu*&) override
    {
        return -1;
    }
    ZTErr GetSubMenuByTitle(ZSMenu*, const zxZefraV9_7::ZCFixedString<255>&,
                            zxZefraV9_7::PVM::ZCMenuItemInfo&, ZSMenu*&) override
    {
        return -1;
    }
    ZTErr ActivatePopup(ZSMenu* menu, ZSPluginView* const& view, const zxZefraV9_7::ZCPoint2D<short>& point,
                        ZSMenu*& chosenMenu, zxZefraV9_7::PVM::ZCMenuItemInfo& item,
                        bool checkCurrent) override;
    ZTErr GlobalToLocal(ZSPluginView*, const zxZefraV9_7::ZCPoint2D<short>& global,
                        zxZefraV9_7::ZCPoint2D<short>& local) override
    {
        local = global;
        return 0;
    }
    ZTErr LocalToGlobal(ZSPluginView*, const zxZefraV9_7::ZCPoint2D<short>& local,
                        zxZefraV9_7::ZCPoint2D<short>& global) override
    {
        global = local;
        return 0;
    }
    ZTErr ActivateWindowDialog(zxZefraV9_7::ZTResContainerType container,
                               zxZefraV9_7::PVM::ZCGetUserTextCreateOpts& options, bool& accepted) override;

private:
    Menu* Find(ZSMenu* menu);
    bool Choose(const Menu& menu, const std::string& text, ZSMenu*& chosenMenu,
                zxZefraV9_7::PVM::ZCMenuItemInfo& item);

    zxZefraV9_7::PVM::ZCPluginViewManagerMacBase* m_Previous;
    std::vector<std::unique_ptr<Menu>> m_Menus;
    std::deque<MenuAnswer> m_MenuAnswers;
    std::deque<bool> m_AlertAnswers;
    std::deque<DialogAnswer> m_DialogAnswers;
    ZTErr m_CreateFailure = 0;
    std::vector<std::string> m_Shown;
    std::vector<int> m_ShownIDs;
    std::vector<zxZefraV9_7::ZCPoint2D<short>> m_Points;
    std::vector<std::string> m_Prompts;
    std::vector<std::string> m_InitialTexts;
    std::vector<std::string> m_AlertTexts;
};

} // namespace tq_framework_test
