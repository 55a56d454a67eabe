// ZCShellSlotMenu: the pop-up menu of one slot, built as Carbon menus from what the slot holds and
// the plug-ins the selected installations offer, and the choice each of its items stands for.
#pragma once

#include "peers/shell/process/ShellPlugInCatalogue.h"

#include <Carbon/Menus.h>

#include <map>
#include <string>
#include <vector>

struct ZSShellSlot;

class ZCShellSlotMenu
{
public:
    enum class Action
    {
        None,
        Insert,
        Replace,
        Edit,
        OpenWindow,
        Bypass,
        Enable,
        SideChain,
        Move,
        Copy,
        Paste,
        RecallSafe,
        Hot,
        Rescan,
        Delete
    };
    struct Choice
    {
        Action action = Action::None;
        int value = 0;  // the position to move to, the hot plug-in number (-1 none), the paste kind
        std::string id; // the plug-in to insert or replace with
    };

    // The menu of a slot of a chain of plugIns plug-ins (slots 0 to plugIns - 1); in Show mode every
    // edit is shown disabled. Move offers the positions the chain has; a full chain takes no insert.
    ZCShellSlotMenu(const ZSShellSlot& slot, int slotIndex, int plugIns, bool showMode,
                    const std::vector<ShellPlugInCatalogue::Entry>& offered);
    ~ZCShellSlotMenu();
    ZCShellSlotMenu(const ZCShellSlotMenu&) = delete;
    ZCShellSlotMenu& operator=(const ZCShellSlotMenu&) = delete;

    MenuRef Root() const { return m_Menus.front(); }
    // What a pop-up's answer ((menu id << 16) | item) chose; None for 0, a disabled or unknown item.
    Choice ChoiceOf(SInt32 answer) const;
    // The answer of the item reached by these titles from the root, or 0 when there is none.
    SInt32 Find(const std::vector<std::string>& titles) const;
    // The tree as indented lines: a title, " [off]" when disabled, " [x]" when checked.
    std::string Describe() const;

    // The group a plug-in is listed under in Insert and Replace.
    static std::string Category(const ShellPlugInDescriptor& plugIn);
    // "name — vendor", and why a plug-in that cannot run is greyed.
    static std::string Title(const ShellPlugInDescriptor& plugIn);

private:
    MenuRef NewMenu();
    void Add(MenuRef menu, const std::string& title, const Choice& choice, bool enabled = true,
             bool checked = false);
    MenuRef AddSub(MenuRef menu, const std::string& title, bool enabled = true);
    void AddPlugIns(MenuRef menu, Action action, bool enabled,
                    const std::vector<ShellPlugInCatalogue::Entry>& offered);
    void DescribeMenu(MenuRef menu, int depth, std::string& out) const;

    std::vector<MenuRef> m_Menus;
    std::map<SInt32, Choice> m_Choices;
};
