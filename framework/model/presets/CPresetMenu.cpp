// Preset lists as menu lines.
#include "framework/model/presets/CPresetMenu.h"

#include "framework/model/presets/EQueryPresetFilter.h"
#include "framework/model/presets/sPluginSpecific.h"
#include "framework/model/presets/sPresetData.h"

#include <deque>

using namespace zxZefraV9_7;

namespace
{

// Plug-in-specific blocks flagged to load with their preset.
const uint32_t kLoadWithPresetFlag = 0x1;

bool IsSameAsCurrent(const CPresetInfo* current, const CPresetInfo& preset)
{
    // Block data is deliberately not compared: building the menu can remove blocks from a listed
    // preset, and it should still be recognised as the current one.
    return current != nullptr && CPresetInfo::IsSamePreset(preset, *current, false);
}

} // namespace

// The current preset is held as a pointer, so it must stay alive while menus are built. It may be
// null, in which case no line gets a check mark.
CPresetMenu::CPresetMenu(const CPublicAlg& algorithm, const CPresetInfo* current, bool deleteMode)
    : m_Algorithm(algorithm), m_CurrentPreset(current), m_DeleteMode(deleteMode), m_SubMenuCounter(1)
{
}

CMenuDescription* CPresetMenu::NewSubMenu(const char* title)
{
    // The id is narrowed to 16 bits, so kSubMenuIDBase plus the running number must stay within
    // the range of int16_t.
    return new CMenuDescription(static_cast<int16_t>(kSubMenuIDBase + TakeSubMenuNumber()), title);
}

// Only the pointers are appended. Both lists then name the same menus, and just one of them may
// delete them.
int CPresetMenu::CopyMenu(const CMenuDescriptionPtrVec& from, CMenuDescriptionPtrVec& to)
{
    to.insert(to.end(), from.begin(), from.end());
    return 0;
}

// Looks ahead for the current preset behind the given position. A group's entry is made at its
// first preset, when the later ones have no lines yet, so the mark for the entry has to be worked
// out in advance.
bool CPresetMenu::HasCheckedItems(const CPresetInfoPtrVec& presets, size_t position) const
{
    if (m_CurrentPreset == nullptr || m_CurrentPreset->m_Group.empty() || position >= presets.size() ||
        m_CurrentPreset->m_Group != presets[position]->m_Group)
        return false;
    // Starts one further on because the caller tests the preset at position itself. Disabled
    // presets are passed over, as they get no check mark either.
    for (size_t i = position + 1; i < presets.size(); ++i)
        if (!presets[i]->IsDisabled() && IsSameAsCurrent(m_CurrentPreset, *presets[i]))
            return true;
    return false;
}

// Lets the plug-in decide about the preset and each of its blocks. True means that the preset gets
// no line at all. Otherwise subMenu is null for a plain line or points to a menu already added to
// menus.
bool CPresetMenu::CreateMenuItems_FilterSpecificChunks(CMenuDescriptionPtrVec& menus, CMenuItem& item,
                                                       CMenuDescription*& subMenu)
{
    subMenu = nullptr;
    CPresetInfo* preset = item.m_Preset;
    ZCFixedString<127> presetText(preset->m_Name);
    if (m_Algorithm.QueryPresetFilter(eQueryPresetFilter_Preset, presetText, preset, -1) ==
        kQueryPresetFilter_Skip)
        return true;
    std::deque<CMenuItem> subItems;
    long position = 0;
    // The count is read anew each round because the loop removes blocks. If block 0 of three is
    // dropped, the former block 1 is next at position 0, so position advances only when a block
    // stays.
    while (position < static_cast<long>(preset->GetNumPluginSpecificData(eSetupA)))
    {
        sPluginSpecific* block = preset->FindPluginSpecific_Index(position, eSetupA);
        ZCFixedString<127> text(block->GetMenuItemString());
        const int answer = m_Algorithm.QueryPresetFilter(eQueryPresetFilter_PluginSpecific, text, preset,
                                                         static_cast<int>(position));
        block->SetMenuItemString(text.c_str());
        bool drop = answer == kQueryPresetFilter_Drop;
        // By default the block's own flag decides: flags 0x2 drop it, 0x3 keep it. A block with
        // its own item stays in the preset too.
        if (answer == kQueryPresetFilter_Default)
            drop = (block->GetFlags() & kLoadWithPresetFlag) == 0;
        else if (answer == kQueryPresetFilter_OwnItem)
        {
            CMenuItem sub(text.c_str());
            sub.m_Preset = preset;
            sub.m_Command = CMenuItem::eLoadPluginSpecific;
            // Each item goes to the front, so blocks 0, 1 and 2 end up as 2, 1, 0. The two general
            // items are put in front afterwards, giving "Full Preset", "Parameters Only", 2, 1, 0.
            subItems.push_front(sub);
        }
        if (drop)
            preset->RemovePluginSpecificData(position, eSetupA);
        else
            ++position;
    }
    if (subItems.empty())
        return false;
    ZCFixedString<127> text("Parameters Only");
    int answer = m_Algorithm.QueryPresetFilter(eQueryPresetFilter_ParametersOnly, text, preset, -1);
    // Answer 1 takes the text the query left, 0 the standard text, and other answers leave the
    // item out.
    if (answer == 0 || answer == 1)
    {
        CMenuItem sub(answer == 1 ? text.c_str() : "Parameters Only");
        sub.m_Preset = preset;
        sub.m_Command = CMenuItem::eLoadParametersOnly;
        subItems.push_front(sub);
    }
    text = "Full Preset";
    answer = m_Algorithm.QueryPresetFilter(eQueryPresetFilter_FullPreset, text, preset, -1);
    // Here answer 2 also produces the item, with the standard text.
    if (answer == 0 || answer == 1 || answer == 2)
    {
        CMenuItem sub(answer == 1 ? text.c_str() : "Full Preset");
        sub.m_Preset = preset;
        sub.m_Command = CMenuItem::eLoadFullPreset;
        subItems.push_front(sub);
    }
    item.m_Flags |= CMenuItem::eSubMenu;
    // The dots are added before the menu is made, so that its title and the entry that opens it
    // carry the same text.
    item.m_Text += "...";
    subMenu = NewSubMenu(item.m_Text.c_str());
    menus.push_back(subMenu);
    CPresetInfo* current = const_cast<CPresetInfo*>(m_CurrentPreset);
    const ZCFixedString<255> currentText = current != nullptr
                                               ? current->GetPluginSpecificMenuItemString_Index(0, eSetupA)
                                               : ZCFixedString<255>();
    for (CMenuItem& sub : subItems)
    {
        // The text alone is not enough, since different presets can use the same one. The preset
        // must match as well, and the current preset's first specific block must occur in it.
        if (current != nullptr && sub.m_Text == currentText && IsSameAsCurrent(current, *sub.m_Preset) &&
            CPresetInfo::IsSameSpecificPreset(*sub.m_Preset, *current))
        {
            sub.m_Flags |= CMenuItem::eSecondCheck;
            item.m_Flags |= CMenuItem::eSecondCheck;
        }
        subMenu->AddMenuItem(sub);
    }
    return false;
}

int CPresetMenu::CreateMenuItems_PresetInfoVec(CMenuDescriptionPtrVec& menus, CPresetInfoPtrVec& presets,
                                               bool flat, bool& anyChecked)
{
    // The first menu takes the ungrouped lines and the entries for the groups, so without it there
    // is nowhere to add anything.
    if (menus.empty())
        return 0;
    for (size_t i = 0; i < presets.size(); ++i)
    {
        CPresetInfo* preset = presets[i];
        CMenuItem item("");
        CMenuDescription* subMenu = nullptr;
        if (preset->IsSeperator())
            item.m_Flags = CMenuItem::eSeparator;
        else if (preset->IsDummyTitle())
        {
            item.m_Flags = CMenuItem::eTitle | CMenuItem::eDisabled;
            item.m_Text = preset->m_Name;
        }
        else
        {
            const bool protectedPreset = preset->IsLocked() || preset->IsReadOnly();
            // In delete mode a free preset "Hall" becomes "delete Hall" with the delete command. A
            // protected one keeps its plain name and is disabled below.
            if (m_DeleteMode && !protectedPreset && !preset->IsDisabled())
            {
                item.m_Text = "delete ";
                item.m_Command = CMenuItem::eDeletePreset;
            }
            item.m_Text += preset->m_Name;
            if (IsSameAsCurrent(m_CurrentPreset, *preset) && !preset->IsDisabled())
                item.m_Flags |= CMenuItem::eChecked;
            if (preset->IsDisabled() || (m_DeleteMode && protectedPreset))
                item.m_Flags |= CMenuItem::eDisabled;
            item.m_Preset = preset;
            // A preset the plug-in leaves out gets no line (it stays in its list, which others
            // may point into).
            if (preset->GetNumPluginSpecificData(eSetupA) > 0 && !m_DeleteMode &&
                CreateMenuItems_FilterSpecificChunks(menus, item, subMenu))
                continue;
        }
        const bool checked = (item.m_Flags & CMenuItem::eChecked) != 0;
        if (checked)
            anyChecked = true;
        const bool opensSubMenu = subMenu != nullptr;
        if (flat || preset->m_Group.empty())
        {
            if (opensSubMenu)
                menus.front()->AppendSubMenu(item.m_Text.c_str(), *subMenu, checked);
            else
                menus.front()->AddMenuItem(item);
            continue;
        }
        CMenuDescription* group = nullptr;
        // Groups are found by title, so presets of one group need not be neighbours: the order A,
        // B, A makes two menus, and the third preset joins the first.
        for (CMenuDescription* menu : menus)
            if (menu->GetMenuTitle() == preset->m_Group)
            {
                group = menu;
                break;
            }
        const bool made = group == nullptr;
        if (made)
        {
            group = NewSubMenu(preset->m_Group.c_str());
            menus.push_back(group);
        }
        if (opensSubMenu)
            group->AppendSubMenu(item.m_Text.c_str(), *subMenu, false);
        else
            group->AddMenuItem(item);
        // The entry is added only when the group was just made, which keeps it to one per group.
        if (made)
            menus.front()->AppendSubMenu(preset->m_Group.c_str(), *group,
                                         checked || HasCheckedItems(presets, i));
    }
    return 0;
}

int CPresetMenu::LoadMenu_IterateOneDynamicFactoryPresetsFile(CMenuDescriptionPtrVec& menus,
                                                              CPresetInfoPtrVec& presets, bool flat,
                                                              bool fileMenu, bool& anyChecked)
{
    const int16_t number = TakeSubMenuNumber();
    if (!fileMenu)
        return CreateMenuItems_PresetInfoVec(menus, presets, flat, anyChecked);
    if (presets.empty() || menus.empty())
        return 0;
    // The file's lines are built in a separate list first, so that they can be discarded without
    // having touched menus.
    CMenuDescriptionPtrVec local = {
        new CMenuDescription(static_cast<int16_t>(kSubMenuIDBase + number), "dummy")};
    // A separate flag keeps a check mark from an earlier file from marking this file's entry; it
    // is merged into anyChecked at the end.
    bool checkedInside = false;
    CreateMenuItems_PresetInfoVec(local, presets, flat, checkedInside);
    bool usable = false;
    // A file offering nothing but separators, titles and disabled presets gets no entry.
    for (const CMenuItem* line : local.front()->GetMenuItems())
        if ((line->m_Flags & (CMenuItem::eSeparator | CMenuItem::eDisabled)) == 0)
            usable = true;
    if (!usable)
    {
        ClearMenuDescriptions(local);
        return 0;
    }
    // The file's menu and the group menus made inside it all pass to menus. The local list ends
    // with the function and deletes none of them.
    CopyMenu(local, menus);
    // The entry is named after the path of the first preset, so the list is expected to come from
    // a single file.
    menus.front()->AppendSubMenu(presets.front()->m_Path.GetBase().c_str(), *local.front(), checkedInside);
    if (checkedInside)
        anyChecked = true;
    return 0;
}
