// ZCShellSlotMenu: menus are numbered from a base of their own, so that an answer names its menu and
// item without a look at the menus themselves.
#include "peers/shell/ZCShellSlotMenu.h"

#include "peers/shell/ZSShellSlot.h"
#include "peers/shell/dsp/ShellTestDSP.h"
#include "peers/shell/lv2/ShellLV2Host.h"
#include "peers/shell/lv2/ShellLV2Window.h"

#include <algorithm>
#include <sstream>

namespace
{

// Builds one slot's menu as a tree of Carbon menus and turns an item picked from it back into an
// action. The constructor does the whole build: NewMenu makes the menus, and Add and AddSub append
// items to them. Add also files the choice of an enabled item in m_Choices under the number Answer
// makes of menu and item. Find works that number out from titles and ChoiceOf reads the choice
// back, so a pop-up's answer and one from Find end at the same entry.
constexpr MenuID kFirstMenuID = 0x5300;
constexpr int kSlots = 8;
constexpr int kHotPlugins = 8;
constexpr const char* kOpenWindow = "Open plug-in window";

// The menu id fills the upper 16 bits and the item number the lower: the third item of the root is
// 0x53000003. Items count from 1, so no item's answer is 0 and Find can return 0 for "not there".
SInt32 Answer(MenuRef menu, UInt16 item)
{
    return (SInt32(UInt16(GetMenuID(menu))) << 16) | SInt32(item);
}

} // namespace

std::string ZCShellSlotMenu::Category(const ShellPlugInDescriptor& plugIn)
{
    if (!plugIn.category.empty())
        return plugIn.category;
    static const struct
    {
        const char* type;
        const char* category;
    } kTable[] = {{"EQ", "EQ"},         {"EQUA", "EQ"},       {"EQUL", "EQ"},       {"EQLZ", "EQ"},
                  {"FILT", "Filter"},   {"DYNA", "Dynamics"}, {"COMP", "Dynamics"}, {"GATE", "Dynamics"},
                  {"LIMT", "Dynamics"}, {"DLAY", "Delay"},    {"DELY", "Delay"},    {"RVRB", "Reverb"},
                  {"REVB", "Reverb"},   {"GAIN", "Utility"},  {"UTIL", "Utility"}};
    std::string type = plugIn.genericType;
    // Padding would defeat the exact comparison below: "EQ  " has to become "EQ" to match the
    // first row, or it would end up in "Other".
    while (!type.empty() && type.back() == ' ')
        type.pop_back();
    for (const auto& row : kTable)
        if (type == row.type)
            return row.category;
    return "Other";
}

// The result is also the item's text, which Find compares whole, so a caller naming a greyed
// plug-in must give the reason in brackets too.
std::string ZCShellSlotMenu::Title(const ShellPlugInDescriptor& plugIn)
{
    // A plug-in that names no maker (an LV2 plug-in without one) is named alone, with no dash after it.
    std::string title = plugIn.vendor.empty() ? plugIn.name : plugIn.name + " \xE2\x80\x94 " + plugIn.vendor;
    // The most specific reason wins: the descriptor's own text, then a library that is there
    // without its process function, then no library at all.
    if (!plugIn.IsLoadable())
        title += " (" +
                 (!plugIn.notLoadable.empty() ? plugIn.notLoadable
                  : plugIn.library            ? std::string("its process function is missing")
                                              : std::string("its process library does not load")) +
                 ")";
    // An LV2 plug-in's latency is known once it ran; more than the delay stage pads cannot be
    // aligned by the other racks of its group.
    const int latency = plugIn.lv2 ? ShellLV2Host::Get().NotedLatency(plugIn.lv2->uri) : -1;
    // A plug-in that is not LV2 has -1 here and gets no note. The note itself greys nothing, since
    // AddPlugIns goes by IsLoadable.
    if (latency > ShellTestDSP::kMaxDelay)
        title += " (latency " + std::to_string(latency) + " samples: more than the delay stage pads)";
    return title;
}

ZCShellSlotMenu::ZCShellSlotMenu(const ZSShellSlot& slot, int slotIndex, int plugIns, bool showMode,
                                 const std::vector<ShellPlugInCatalogue::Entry>& offered)
{
    // The root has to be the first menu made, because Root() returns the front of m_Menus.
    MenuRef root = NewMenu();
    // Show mode switches off what is tied to this flag; Bypass, Side chain, Copy, Recall safe and
    // the hot plug-ins are added without it and stay available.
    const bool edits = !showMode;
    auto choice = [](Action action, int value = 0)
    {
        Choice c;
        c.action = action;
        c.value = value;
        return c;
    };
    // An empty slot has nothing to edit, move or copy, so its menu ends here. Its single Paste
    // carries 0, the same value as Paste > Insert on a filled slot.
    if (!slot.populated)
    {
        AddPlugIns(AddSub(root, "Insert", edits), Action::Insert, edits, offered);
        Add(root, "Paste", choice(Action::Paste, 0), edits);
        Add(root, "Rescan plug-ins", choice(Action::Rescan));
        return;
    }
    // A slot can be populated while its plug-in is not installed; plugIn is then null and there
    // are no controls to edit.
    Add(root, "Edit\xE2\x80\xA6", choice(Action::Edit), bool(slot.plugIn));
    if (slot.plugIn && slot.plugIn->lv2 && !slot.plugIn->lv2->ui.empty())
    {
        std::string why;
        // Opens is asked first so that why is filled in even for a plug-in that is not loadable.
        // If only IsLoadable refuses, why may be empty and the item is greyed under its plain
        // title.
        const bool opens = ShellLV2Window::Opens(*slot.plugIn->lv2, why) && slot.plugIn->IsLoadable();
        Add(root, opens || why.empty() ? kOpenWindow : std::string(kOpenWindow) + " (" + why + ")",
            choice(Action::OpenWindow), opens);
    }
    AddPlugIns(AddSub(root, "Replace", edits), Action::Replace, edits, offered);
    Add(root, "Bypass", choice(Action::Bypass), true, slot.bypass);
    Add(root, "Enable", choice(Action::Enable), edits, !slot.disabled);
    if (slot.plugIn && slot.plugIn->sideChainInput)
        Add(root, "Side chain", choice(Action::SideChain), true, slot.sideChain);
    MenuRef move = AddSub(root, "Move to", edits);
    // Titles count from 1 and values from 0. With 3 plug-ins and slotIndex 1, "Slot 1" (value 0)
    // and "Slot 3" (value 2) can be chosen; the slot itself and the positions past the chain are
    // listed but greyed.
    for (int s = 0; s < kSlots; ++s)
        Add(move, "Slot " + std::to_string(s + 1), choice(Action::Move, s),
            edits && s != slotIndex && s < plugIns);
    Add(root, "Copy", choice(Action::Copy));
    MenuRef paste = AddSub(root, "Paste", edits);
    // Only inserting needs a free position; the other two kinds stay available on a chain of 8.
    Add(paste, "Insert", choice(Action::Paste, 0), edits && plugIns < kSlots);
    Add(paste, "Replace", choice(Action::Paste, 1), edits);
    Add(paste, "Settings", choice(Action::Paste, 2), edits);
    Add(root, "Recall safe", choice(Action::RecallSafe), true, slot.recallSafe);
    MenuRef hot = AddSub(root, "Hot plug-in");
    // Here the value is the number shown, 1 to 8, unlike the positions of Move; a negative
    // hotPlugin checks "None" instead.
    for (int n = 1; n <= kHotPlugins; ++n)
        Add(hot, std::to_string(n), choice(Action::Hot, n), true, slot.hotPlugin == n);
    Add(hot, "None", choice(Action::Hot, -1), true, slot.hotPlugin < 0);
    Add(root, "Delete", choice(Action::Delete), edits);
}

ZCShellSlotMenu::~ZCShellSlotMenu()
{
    for (MenuRef menu : m_Menus)
        ReleaseMenu(menu);
}

MenuRef ZCShellSlotMenu::NewMenu()
{
    MenuRef menu = nullptr;
    // The id comes from the number of menus made so far, so it must be taken before the push_back:
    // the root gets 0x5300, the next menu 0x5301.
    CreateNewMenu(MenuID(kFirstMenuID + int(m_Menus.size())), 0, &menu);
    m_Menus.push_back(menu);
    return menu;
}

void ZCShellSlotMenu::Add(MenuRef menu, const std::string& title, const Choice& choice, bool enabled,
                          bool checked)
{
    // Taken before the insertion, when the count is still one short of the new item's number. The
    // insertion goes after the last item, so items keep the numbers their choices are filed under.
    const UInt16 item = UInt16(CountMenuItems(menu) + 1);
    InsertMenuItemText(menu, title, CountMenuItems(menu), 0, 0);
    if (!enabled)
        DisableMenuItem(menu, item);
    CheckMenuItem(menu, item, checked);
    // A disabled item is left out of the map, so even if its answer is found by title, ChoiceOf
    // gives None.
    if (enabled)
        m_Choices[Answer(menu, item)] = choice;
}

// The parent item gets no entry in m_Choices, so choosing it does nothing. Disabling it does not
// reach the submenu's items; callers pass the flag on to those themselves.
MenuRef ZCShellSlotMenu::AddSub(MenuRef menu, const std::string& title, bool enabled)
{
    MenuRef sub = NewMenu();
    const UInt16 item = UInt16(CountMenuItems(menu) + 1);
    InsertMenuItemText(menu, title, CountMenuItems(menu), 0, 0);
    SetMenuItemHierarchicalMenu(menu, item, sub);
    if (!enabled)
        DisableMenuItem(menu, item);
    return sub;
}

void ZCShellSlotMenu::AddPlugIns(MenuRef menu, Action action, bool enabled,
                                 const std::vector<ShellPlugInCatalogue::Entry>& offered)
{
    // Categories in the order they first come, plug-ins in catalogue order inside each.
    std::vector<std::string> categories;
    // Null entries are skipped in both passes. Plug-ins of the categories Delay, EQ, Delay give
    // two submenus, Delay with two items and EQ with one.
    for (const ShellPlugInCatalogue::Entry& plugIn : offered)
        if (plugIn && std::find(categories.begin(), categories.end(), Category(*plugIn)) == categories.end())
            categories.push_back(Category(*plugIn));
    for (const std::string& category : categories)
    {
        MenuRef sub = AddSub(menu, category, enabled);
        for (const ShellPlugInCatalogue::Entry& plugIn : offered)
        {
            if (!plugIn || Category(*plugIn) != category)
                continue;
            Choice choice;
            choice.action = action;
            choice.id = plugIn->id;
            Add(sub, Title(*plugIn), choice, enabled && plugIn->IsLoadable());
        }
    }
    // Also reached when the list holds nothing but null entries; the line keeps the submenu from
    // opening empty.
    if (categories.empty())
        Add(menu, "No plug-ins installed", Choice(), false);
}

ZCShellSlotMenu::Choice ZCShellSlotMenu::ChoiceOf(SInt32 answer) const
{
    const auto it = m_Choices.find(answer);
    return it == m_Choices.end() ? Choice() : it->second;
}

// Goes down one menu per title and takes the first item whose text matches exactly, so of two
// items with equal titles only the earlier can be reached. Disabled items are found as well.
SInt32 ZCShellSlotMenu::Find(const std::vector<std::string>& titles) const
{
    MenuRef menu = Root();
    for (size_t depth = 0; depth < titles.size(); ++depth)
    {
        UInt16 found = 0;
        for (UInt16 item = 1; item <= CountMenuItems(menu) && found == 0; ++item)
        {
            std::string text;
            CopyMenuItemText(menu, item, text);
            if (text == titles[depth])
                found = item;
        }
        if (found == 0)
            return 0;
        // The last title ends the search whether or not its item has a submenu; the earlier ones
        // must each lead into one.
        if (depth + 1 == titles.size())
            return Answer(menu, found);
        MenuRef sub = nullptr;
        if (GetMenuItemHierarchicalMenu(menu, found, &sub) != noErr || sub == nullptr)
            return 0;
        menu = sub;
    }
    return 0;
}

// Walks the tree depth first, so a submenu's lines follow its parent's, two blanks further in.
// Submenus of disabled items are listed too.
void ZCShellSlotMenu::DescribeMenu(MenuRef menu, int depth, std::string& out) const
{
    for (UInt16 item = 1; item <= CountMenuItems(menu); ++item)
    {
        std::string text;
        CopyMenuItemText(menu, item, text);
        out += std::string(size_t(depth) * 2, ' ') + text;
        if (!IsMenuItemEnabled(menu, item))
            out += " [off]";
        if (GetItemMark(menu, item) != kMenuNoMark)
            out += " [x]";
        out += "\n";
        MenuRef sub = nullptr;
        if (GetMenuItemHierarchicalMenu(menu, item, &sub) == noErr && sub != nullptr)
            DescribeMenu(sub, depth + 1, out);
    }
}

std::string ZCShellSlotMenu::Describe() const
{
    std::string out;
    DescribeMenu(Root(), 0, out);
    return out;
}
