// The presets manager's load and save menus, built on the view manager's pop-up menus and carried
// out, and the naming of new presets.
#include "framework/model/presets/CPresetsManager.h"

#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/presets/CMenuDescription.h"
#include "framework/model/presets/CPresetAPI.h"
#include "framework/model/presets/CPresetMenu.h"
#include "framework/model/presets/EQueryPresetFilter.h"
#include "framework/model/presets/sPluginSpecific.h"
#include "framework/model/presets/sPresetData.h"

#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/events/ZCEventData.h"
#include "hosting/views/records/ZCGetUserTextCreateOpts.h"
#include "hosting/views/records/ZCMenuItemInfo.h"

#include <string>

using namespace zxZefraV9_7;

namespace
{

const ZCFourCC kAnyType(CPresetInfo::kNoGenericType);
// A bit in a plug-in-specific block's flags. LoadMenu_LoadPreset keeps a block that has it even
// when the block's own load flag is off.
const uint32_t kLoadWithPresetFlag = 0x1;

// The default command is eLoadPreset, so headings and separators carry it too. They load nothing
// because ChooseItem turns a disabled or separator choice into a cancel, and ShowLoadMenu does the
// same for an item without a preset.
CMenuItem Line(const char* text, uint32_t flags = 0, int32_t command = CMenuItem::eLoadPreset)
{
    CMenuItem item(text);
    item.m_Flags = flags;
    item.m_Command = command;
    return item;
}

void AddSeparator(CMenuDescription& menu)
{
    menu.AddMenuItem(Line("", CMenuItem::eSeparator));
}

// Shows the root menu and finds the chosen item: 0 and the item, -2 for a cancel or a choice that
// does nothing, the view manager's error otherwise.
ZTErr ChooseItem(const CPublicAlg& algorithm, const CMenuDescriptionPtrVec& menus,
                 const ZCPoint2D<short>& point, const CMenuItem*& chosen)
{
    // Cleared first so that each early return leaves the caller with null and not with an old
    // pointer.
    chosen = nullptr;
    // The list must not be empty, and its first entry is the root. Both callers start it with
    // exactly one menu.
    CMenuDescription* root = menus.front();
    // A missing handle is an error even when the menu recorded none, so the caller can't take it
    // for a successful choice.
    if (root->GetMenuHandle() == nullptr)
        return root->GetCreationError() != eNoErr ? root->GetCreationError() : eMemNullPointer;
    ZSPluginView* const view = static_cast<ZSPluginView*>(algorithm.GetPluginView());
    ZSMenu* chosenMenu = nullptr;
    PVM::ZCMenuItemInfo info;
    const ZTErr err = PVM::ActivatePopup(root->GetMenuHandle(), view, point, chosenMenu, info, false);
    if (err != eNoErr)
        return err;
    // The pop-up reports the choice as a menu ID and an index within that menu. A submenu's items
    // can therefore be found only if the submenu is itself in this list, which is why the builders
    // below merge their local lists into it.
    for (const CMenuDescription* menu : menus)
        if (menu->GetMenuID() == info.parentID)
        {
            // The item is borrowed from its menu, so the callers must keep the menus until the
            // command has been carried out.
            if (info.index >= 0 && static_cast<size_t>(info.index) < menu->GetMenuItems().size())
                chosen = menu->GetMenuItems()[static_cast<size_t>(info.index)];
            break;
        }
    // A choice that can't be matched to an item ends like one of a submenu title, separator or
    // disabled line: as a cancel, with the pointer null again.
    if (chosen == nullptr ||
        (chosen->m_Flags & (CMenuItem::eSubMenu | CMenuItem::eSeparator | CMenuItem::eDisabled)) != 0)
    {
        chosen = nullptr;
        return eUserCanceled;
    }
    return eNoErr;
}

bool IsDigit(char c)
{
    // A plain range test works for negative char values as well, which std::isdigit does not
    // accept.
    return c >= '0' && c <= '9';
}

// The decimal digits plus one, without leading zeros.
std::string Increment(const std::string& digits)
{
    // For a text of zeros alone find_first_not_of gives npos, which std::min brings down to the
    // size, so the substring is empty and becomes "0" below. "007" gives "7" and in the end "8";
    // "000" gives "0" and in the end "1".
    std::string number = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    if (number.empty())
        number = "0";
    // Counting on the text has no integer limit, however many digits a name ends with. The index
    // is signed because it goes to -1 when each digit was a 9.
    int i = static_cast<int>(number.size()) - 1;
    // Carries through the trailing nines: "199" becomes "100" with the index on the first digit,
    // which is then raised to give "200". "99" becomes "00" with the index at -1, and a leading 1
    // makes it "100".
    while (i >= 0 && number[static_cast<size_t>(i)] == '9')
        number[static_cast<size_t>(i--)] = '0';
    if (i < 0)
        number.insert(number.begin(), '1');
    else
        ++number[static_cast<size_t>(i)];
    return number;
}

} // namespace

// ---------------------------------------------------------------------------------------- the load menu

void CPresetsManager::TakeSavedPresetAsCurrent(const CPublicAlg& algorithm, const CPresetInfo& preset)
{
    CPresetInfo& current = GetCurrentPreset();
    // The whole preset is taken before the lookup, so if the list has no match the setup still has
    // the saved preset, with the identifier and index it came with.
    current = preset;
    // The preset as its file lists it now (where it stands, how it is identified), so that the
    // menus check it and the next and previous steps start from it.
    CPresetInfoPtrVec list;
    // Disabled entries are passed over below, and the first enabled one with the same name
    // decides.
    CPresetAPI::GetPresetList(algorithm, preset, list, algorithm.GetAlgType());
    for (const CPresetInfo* entry : list)
        if (!entry->IsDisabled() && CPresetInfo::IsSamePresetName(*entry, preset))
        {
            current.m_ResID = entry->m_ResID;
            current.m_Index = entry->m_Index;
            break;
        }
    ClearPresetInfoPtrVec(list);
}

ZTErr CPresetsManager::LoadPresetMenu(const CPublicAlg& algorithm, const ZCPoint2D<short>& point)
{
    PVM::ZCEventData event;
    // The modifiers are read once, before the menu is built. Pressing or releasing the key while
    // the menu is open does not change the mode.
    event.UpdateKeyModifiersStateFromSys();
    return ShowLoadMenu(algorithm, point, event.GetKeyModifiers()[1]);
}

ZTErr CPresetsManager::ShowLoadMenu(const CPublicAlg& algorithm, const ZCPoint2D<short>& point,
                                    bool deleteMode)
{
    // The root must be the first entry, since the section builders and ChooseItem reach it through
    // front().
    CMenuDescriptionPtrVec menus = {new CMenuDescription(CPresetMenu::kLoadMenuID, "Load Menu")};
    CPresetMenu builder(algorithm, &GetCurrentPreset(), deleteMode);
    ZTErr result = LoadMenu_PrepareMenu(builder, menus);
    const CMenuItem* item = nullptr;
    if (result == eNoErr)
        result = ChooseItem(algorithm, menus, point, item);
    if (result == eNoErr)
    {
        ZCFixedString<127> empty;
        // The plug-in's filter hears of the choice before the command runs, whatever the command
        // is, but not after a cancel.
        algorithm.QueryPresetFilter(eQueryPresetFilter_ItemChosen, empty, nullptr, -1);
        switch (item->m_Command)
        {
        case CMenuItem::eLoadPreset:
        case CMenuItem::eLoadParametersOnly:
            result = item->m_Preset != nullptr ? LoadMenu_LoadPreset(algorithm, item->m_Preset, item)
                                               : eUserCanceled;
            break;
        case CMenuItem::eDeletePreset:
            // Deleting and closing check the mode again here, so an item with one of these
            // commands does nothing in a menu shown for loading.
            result = deleteMode && item->m_Preset != nullptr
                         ? LoadMenu_DeletePreset(algorithm, item->m_Preset)
                         : eUserCanceled;
            break;
        case CMenuItem::eOpenPresetFile:
            result = LoadMenu_OpenUserPresetsFile(algorithm);
            break;
        case CMenuItem::eClosePresetFile:
            result = deleteMode ? UserPresetFile_Close() : eUserCanceled;
            break;
        case CMenuItem::eLoadFullPreset:
        case CMenuItem::eLoadPluginSpecific:
            result = LoadMenu_LoadPluginSpecificPreset(algorithm, item);
            break;
        default:
            result = eUserCanceled;
            break;
        }
    }
    // Cleared only now because the chosen item belongs to these menus and the command above reads
    // its text and preset. The two file lists were filled for this one menu and go as well, after
    // a cancel or an error too, while the factory and dynamic presets stay for the next menu.
    ClearMenuDescriptions(menus);
    ClearPresetInfoPtrVec(m_DefaultFilePresets);
    ClearPresetInfoPtrVec(m_UserFilePresets);
    return result;
}

ZTErr CPresetsManager::LoadMenu_PrepareMenu(CPresetMenu& builder, CMenuDescriptionPtrVec& menus)
{
    const CPublicAlg& algorithm = builder.GetAlgorithm();
    algorithm.DisplayMessage("Populating Menu...");
    // Each section appends to the root menu, so the order of these four calls is the order the
    // user sees. A section that can't read its file shows a disabled line or nothing, and does not
    // stop the others.
    MakeMenu_UserPresetFile(builder, menus);
    MakeMenu_FactoryPresets(builder, menus);
    MakeMenu_DynamicPresets(builder, menus);
    MakeMenu_DefaultPresetFile(builder, menus);
    algorithm.DisplayMessage("");
    return eNoErr;
}

void CPresetsManager::MakeMenu_UserPresetFile(CPresetMenu& builder, CMenuDescriptionPtrVec& menus)
{
    // The list is refilled from the file for each menu, so presets added or removed since the last
    // one are seen.
    ClearPresetInfoPtrVec(m_UserFilePresets);
    CMenuDescription& root = *menus.front();
    const bool open = m_UserPresetsFile.IsValidPresetFile();
    const ZCFixedString<255> base = m_UserPresetsFile.m_Path.GetBase();
    // The first line depends on the mode. Normally it opens a file; in delete mode it closes the
    // open file, or is the disabled open command when there is none to close.
    if (!builder.IsDeleteMode())
        root.AddMenuItem(Line("Open Preset File...", 0, CMenuItem::eOpenPresetFile));
    else if (open)
    {
        ZCFixedString<127> text("Close ");
        text += base;
        root.AddMenuItem(Line(text.c_str(), 0, CMenuItem::eClosePresetFile));
    }
    else
        root.AddMenuItem(Line("Open Preset File...", CMenuItem::eDisabled, CMenuItem::eOpenPresetFile));
    if (!open)
        return;
    AddSeparator(root);
    ZCFixedString<127> heading(base);
    heading += ":";
    root.AddMenuItem(Line(heading.c_str(), CMenuItem::eDisabled));
    const CPublicAlg& algorithm = builder.GetAlgorithm();
    const ZTErr err =
        CPresetAPI::GetPresetList(algorithm, m_UserPresetsFile, m_UserFilePresets, algorithm.GetAlgType());
    bool anyChecked = false;
    // A file that can't be read and one without presets for this algorithm look the same in the
    // menu.
    if (err != eNoErr || m_UserFilePresets.empty())
        root.AddMenuItem(Line("No relevant setups in file", CMenuItem::eDisabled));
    else
        builder.CreateMenuItems_PresetInfoVec(menus, m_UserFilePresets, false, anyChecked);
}

void CPresetsManager::MakeMenu_FactoryPresets(CPresetMenu& builder, CMenuDescriptionPtrVec& menus)
{
    // Without factory presets the separator and heading are left out too, so no empty section
    // appears.
    if (m_FactoryPresets.empty())
        return;
    AddSeparator(*menus.front());
    menus.front()->AddMenuItem(Line("Factory Presets:", CMenuItem::eDisabled));
    bool anyChecked = false;
    builder.CreateMenuItems_PresetInfoVec(menus, m_FactoryPresets, false, anyChecked);
}

void CPresetsManager::MakeMenu_DynamicPresets(CPresetMenu& builder, CMenuDescriptionPtrVec& menus)
{
    // The scan comes before the loop because the loop works on the folders and groups kept in
    // m_Dynamic.
    ScanForDynamicFactoryPresets(builder.GetAlgorithm());
    // The two vectors run in parallel: group i holds what was found for folder i. Testing both
    // sizes stops at the shorter one.
    for (size_t i = 0; i < m_Dynamic.m_Folders.size() && i < m_Dynamic.m_Groups.size(); ++i)
    {
        const ZCDynamicFactoryPreset& entry = m_Dynamic.m_Folders[i];
        SPresetGroupDesc& group = m_Dynamic.m_Groups[i];
        // This refers to the menu itself and not to the vector's slot, so it stays valid when the
        // vector grows below.
        CMenuDescription& root = *menus.front();
        if (entry.m_SeparatorBefore != 0)
            AddSeparator(root);
        if (!entry.m_Heading.empty())
            root.AddMenuItem(Line(entry.m_Heading.c_str(), CMenuItem::eDisabled));
        // Starts anew for each folder, so a checked preset in one folder does not mark the submenu
        // of the next.
        bool anyChecked = false;
        if (entry.m_OwnMenu)
        {
            // A folder with its own menu is built in a separate list whose first entry is the new
            // submenu, so that the same iterating method can fill it as if it were a root. The
            // list is then merged into the full one, where ChooseItem looks, and the submenu is
            // hung on the root.
            CMenuDescriptionPtrVec local = {builder.NewSubMenu("dummy")};
            LoadMenu_IterateDynamicFactoryPresetsFiles(group.m_SubGroups, builder, local, entry, anyChecked);
            CPresetMenu::CopyMenu(local, menus);
            root.AppendSubMenu(entry.m_MenuTitle.c_str(), *local.front(), anyChecked);
        }
        else
            LoadMenu_IterateDynamicFactoryPresetsFiles(group.m_SubGroups, builder, menus, entry, anyChecked);
    }
}

// Walks the group tree depth first: a group's own presets go in before those of its subgroups. The
// folder's settings in entry hold for every level, and anyChecked is only ever raised through the
// recursion here, so the caller learns of a check at any depth.
void CPresetsManager::LoadMenu_IterateDynamicFactoryPresetsFiles(std::vector<SPresetGroupDesc>& groups,
                                                                 CPresetMenu& builder,
                                                                 CMenuDescriptionPtrVec& menus,
                                                                 const ZCDynamicFactoryPreset& entry,
                                                                 bool& anyChecked)
{
    for (SPresetGroupDesc& group : groups)
    {
        if (!group.m_Presets.empty())
            builder.LoadMenu_IterateOneDynamicFactoryPresetsFile(menus, group.m_Presets, entry.m_FolderMenus,
                                                                 entry.m_FileMenus, anyChecked);
        // Without m_Recurse the subgroups are ignored, even when the scan has filled them.
        if (!entry.m_Recurse || group.m_SubGroups.empty())
            continue;
        if (!entry.m_FolderMenus)
        {
            // Without folder menus the tree is flattened: the presets of the subgroups land in the
            // same menu as those of the group.
            LoadMenu_IterateDynamicFactoryPresetsFiles(group.m_SubGroups, builder, menus, entry, anyChecked);
            continue;
        }
        CMenuDescriptionPtrVec local = {builder.NewSubMenu("dummy")};
        // A flag of its own for this subfolder, so that its line is marked only for a checked
        // preset inside it. It is passed upwards afterwards, which marks the folders above it too.
        bool checkedInside = false;
        LoadMenu_IterateDynamicFactoryPresetsFiles(group.m_SubGroups, builder, local, entry, checkedInside);
        // The submenu is added only if something was put in it. Otherwise the local list is
        // cleared here, as nothing else has taken it over.
        if (local.size() > 1 || !local.front()->GetMenuItems().empty())
        {
            CPresetMenu::CopyMenu(local, menus);
            menus.front()->AppendSubMenu(group.m_GroupName.c_str(), *local.front(), checkedInside);
            if (checkedInside)
                anyChecked = true;
        }
        else
            ClearMenuDescriptions(local);
    }
}

void CPresetsManager::MakeMenu_DefaultPresetFile(CPresetMenu& builder, CMenuDescriptionPtrVec& menus)
{
    ClearPresetInfoPtrVec(m_DefaultFilePresets);
    const CPublicAlg& algorithm = builder.GetAlgorithm();
    // The list's error is not reported: a default file that is invalid, unreadable or without
    // matching presets just leaves this section out.
    if (m_DefaultPresetsFile.IsValidPresetFile())
        CPresetAPI::GetPresetList(algorithm, m_DefaultPresetsFile, m_DefaultFilePresets,
                                  algorithm.GetAlgType());
    if (m_DefaultFilePresets.empty())
        return;
    AddSeparator(*menus.front());
    // "User Presets" in the menu means the default settings file. The file the user opened,
    // section ePresetSectionUser, is listed under its own name instead.
    menus.front()->AddMenuItem(Line("User Presets:", CMenuItem::eDisabled));
    bool anyChecked = false;
    builder.CreateMenuItems_PresetInfoVec(menus, m_DefaultFilePresets, false, anyChecked);
}

ZTErr CPresetsManager::LoadMenu_LoadPreset(const CPublicAlg& algorithm, CPresetInfo* preset,
                                           const CMenuItem* item)
{
    if (preset == nullptr)
        return eMemNullPointer;
    // Blocks are removed and data is read on a copy, so the listed preset stays as it was for
    // later menus and loads.
    CPresetInfo copy(*preset);
    bool kept = false;
    for (sPresetData* block : copy.m_PresetData)
    {
        block->m_Load = true;
        // The index moves on only past a kept block, because erase shifts the next one into its
        // place. With A kept, B dropped and C kept, it goes 0, 1, 1, and C is still looked at.
        for (size_t i = 0; i < block->m_PluginSpecific.size();)
        {
            sPluginSpecific* specific = block->m_PluginSpecific[i];
            if (!specific->GetLoadFlag() && (specific->GetFlags() & kLoadWithPresetFlag) == 0)
            {
                // The vector holds plain pointers and erase would not free the block, so it is
                // deleted first.
                delete specific;
                block->m_PluginSpecific.erase(block->m_PluginSpecific.begin() + static_cast<long>(i));
            }
            else
            {
                kept = true;
                ++i;
            }
        }
    }
    // The unwanted blocks are gone and the load flags are set before the data is read into the
    // copy.
    ZTErr err = CPresetAPI::ReadPresetInfo(algorithm, copy, kAnyType);
    if (kept && item != nullptr)
        copy.SetPluginSpecificMenuItemString_Index(0, item->m_Text.c_str(), eSetupA);
    // A preset that reads without error but has no data blocks is not sent to the plug-in, and the
    // result is still success.
    if (err == eNoErr && !copy.m_PresetData.empty())
        err = LoadPresetToPlugin(algorithm, &copy, true);
    return err;
}

// Carries out two commands. eLoadPluginSpecific narrows the preset down to the one
// plug-in-specific block whose menu text was chosen; the other, eLoadFullPreset, turns on all load
// flags. Both then read the data and load it as LoadMenu_LoadPreset does.
ZTErr CPresetsManager::LoadMenu_LoadPluginSpecificPreset(const CPublicAlg& algorithm, const CMenuItem* item)
{
    if (item == nullptr || item->m_Preset == nullptr)
        return eMemNullPointer;
    CPresetInfo copy(*item->m_Preset);
    if (item->m_Command == CMenuItem::eLoadPluginSpecific)
    {
        // Shared by all data blocks, so a single match is kept in the whole preset. With blocks
        // "A", "B", "B" and the choice "B", the first goes, the second is kept and flagged, and
        // the third goes because a match was already found.
        bool found = false;
        for (sPresetData* block : copy.m_PresetData)
            for (size_t i = 0; i < block->m_PluginSpecific.size();)
            {
                sPluginSpecific* specific = block->m_PluginSpecific[i];
                if (!found && specific->GetMenuItemString() == item->m_Text)
                {
                    found = true;
                    specific->SetLoadFlag(true);
                    ++i;
                    continue;
                }
                delete specific;
                block->m_PluginSpecific.erase(block->m_PluginSpecific.begin() + static_cast<long>(i));
            }
    }
    else
        copy.SetAllLoadFlags(true);
    ZTErr err = CPresetAPI::ReadPresetInfo(algorithm, copy, kAnyType);
    copy.SetPluginSpecificMenuItemString_Index(0, item->m_Text.c_str(), eSetupA);
    if (err == eNoErr && !copy.m_PresetData.empty())
        err = LoadPresetToPlugin(algorithm, &copy, true);
    return err;
}

ZTErr CPresetsManager::LoadMenu_DeletePreset(const CPublicAlg& algorithm, CPresetInfo* preset)
{
    // Nothing to delete, or not allowed to: this returns success without asking the user.
    if (preset == nullptr || preset->IsLocked())
        return eNoErr;
    // Without a view manager the question can't be put, so the preset is kept and an error
    // returned.
    if (PVM::GetSpecificManager() == nullptr)
        return CPresetAPI::kNoViewManager;
    PVM::ZCGetUserTextCreateOpts options;
    options.reserved = algorithm.GetPluginView();
    options.message = "Delete Preset";
    options.information = "Are you sure you want to delete \"";
    options.information += preset->m_Name;
    options.information += "\"?";
    options.withCancel = true;
    const ZTErr err = PVM::AlertBox(options);
    // A cancel can come as the call's result or in the options, so both are tested. It counts as
    // success with nothing deleted, unlike a cancel of the menu itself.
    if (err == eUserCanceled || options.result == eUserCanceled)
        return eNoErr;
    if (err != eNoErr)
        return err;
    return CPresetAPI::RemovePresetInfo(algorithm, *preset);
}

ZTErr CPresetsManager::LoadMenu_OpenUserPresetsFile(const CPublicAlg& algorithm)
{
    FM::ZCStPath path;
    // A false result is treated as a cancel, and the file open until now stays open.
    if (!CPresetAPI::GetPresetsFile(algorithm, path))
        return eUserCanceled;
    return UserPresetFile_Open(algorithm, path);
}

// ---------------------------------------------------------------------------------------- the save menu

ZTErr CPresetsManager::SavePresetMenu(const CPublicAlg& algorithm, const ZCPoint2D<short>& point)
{
    CMenuDescriptionPtrVec menus = {new CMenuDescription(CPresetMenu::kSaveMenuID, "Save Menu")};
    SaveMenu_PrepareMenu(*menus.front());
    const CMenuItem* item = nullptr;
    ZTErr result = ChooseItem(algorithm, menus, point, item);
    if (result == eNoErr)
    {
        switch (item->m_Command)
        {
        case CMenuItem::eSaveToNewFile:
            result = SaveMenu_SaveToNewFile(algorithm);
            break;
        case CMenuItem::eSaveActiveSetup:
            result = SaveMenu_SaveActiveSetup(algorithm);
            break;
        case CMenuItem::eSaveToFileAs:
            result = SaveMenu_SaveToFileAs(algorithm);
            break;
        case CMenuItem::eSaveAsDefaultPreset:
            result = SaveMenu_SaveAsDefaultPreset(algorithm);
            break;
        default:
            result = eUserCanceled;
            break;
        }
    }
    // The chosen item belongs to these menus, so they are cleared only after its command has run.
    ClearMenuDescriptions(menus);
    return result;
}

ZTErr CPresetsManager::SaveMenu_PrepareMenu(CMenuDescription& menu)
{
    menu.AddMenuItem(Line("Save To New File...", 0, CMenuItem::eSaveToNewFile));

    const CPresetInfo& current = GetCurrentPreset();
    const ZCFixedString<255> userLeaf = m_UserPresetsFile.m_Path.GetLeaf();
    CMenuItem line2;
    line2.m_Command = CMenuItem::eSaveActiveSetup;
    // Adds the current preset's name in quotes; shared by the three sections that show it.
    const auto quoted = [&current](ZCFixedStringBase& text)
    {
        text += "\"";
        text += current.m_Name;
        text += "\"";
    };
    // The second line saves over the current preset, so its text and state follow from where that
    // preset came from. With no preset, or a factory preset, it is shown but disabled.
    switch (current.m_Section)
    {
    case ePresetSectionNone:
        line2.m_Text = "No Selected Preset";
        line2.m_Flags = CMenuItem::eDisabled;
        break;
    case ePresetSectionUser:
        line2.m_Text = "Save ";
        line2.m_Text += userLeaf;
        line2.m_Text += " - ";
        quoted(line2.m_Text);
        // Saving in place needs a supported format, a writable file, and a current preset that
        // comes from the file open now. The cast compares the file parts alone, leaving out the
        // preset's name and index. If the user loads a preset from one file and then opens
        // another, the line is disabled.
        if (!(m_UserPresetsFile.IsFileFormatSupported() && m_UserPresetsFile.IsWritable() &&
              static_cast<const CPresetsFileInfo&>(current) == m_UserPresetsFile))
            line2.m_Flags = CMenuItem::eDisabled;
        break;
    case ePresetSectionFactory:
        line2.m_Text = "Save Factory Preset - ";
        quoted(line2.m_Text);
        line2.m_Flags = CMenuItem::eDisabled;
        break;
    case ePresetSectionDefault:
        line2.m_Text = "Save User Preset - ";
        quoted(line2.m_Text);
        break;
    default:
        break;
    }
    menu.AddMenuItem(line2);

    CMenuItem line3;
    line3.m_Command = CMenuItem::eSaveToFileAs;
    // Validity is tested before the format, so the convert line is offered only for a real file.
    // Saving and converting share the command eSaveToFileAs, and SaveMenu_SaveToFileAs tells them
    // apart again by the same two tests.
    if (!m_UserPresetsFile.IsValidPresetFile())
    {
        line3.m_Text = "No Open File";
        line3.m_Flags = CMenuItem::eDisabled;
    }
    else if (m_UserPresetsFile.IsFileFormatSupported())
    {
        line3.m_Text = "Save To ";
        line3.m_Text += userLeaf;
        line3.m_Text += " As...";
        if (!m_UserPresetsFile.IsWritable())
            line3.m_Flags = CMenuItem::eDisabled;
    }
    else
    {
        line3.m_Text = "Convert \"";
        line3.m_Text += userLeaf;
        line3.m_Text += "\" to .xps format";
    }
    menu.AddMenuItem(line3);
    menu.AddMenuItem(Line("Put Into Preset Menu As...", 0, CMenuItem::eSaveAsDefaultPreset));
    return eNoErr;
}

ZTErr CPresetsManager::SaveMenu_SaveToNewFile(const CPublicAlg& algorithm)
{
    FM::ZCStPath folder;
    // The result is not needed: without a default folder the path goes on as it is.
    GetSaveDirectoryDefaultPath(algorithm, folder);
    // The new file is described by the shared template, which is copied below once the file
    // exists. The template is set up again on both ways out, so the next new file starts from the
    // default name and place.
    ZTErr err = CPresetAPI::CreateNewPresetsFile(algorithm, m_PresetFileTemplate, folder);
    if (err != eNoErr)
    {
        InitializePresetFileTemplate(algorithm);
        // A file that could not be created is reported like a cancel; other errors are passed on.
        return err == eUserCanceled || err == eCantCreateUserPrefFile ? eUserCanceled : err;
    }
    CPresetsFileInfo file(m_PresetFileTemplate);
    file.m_Section = ePresetSectionUser;
    file.m_Format = ePresetsFormatXML;
    CPresetInfo preset(file);
    // The file is new and has no other presets, so the current name is offered as it is, without
    // the search for a unique one.
    ZCFixedString<127> name(GetCurrentPreset().m_Section != ePresetSectionNone
                                ? GetCurrentPreset().m_Name.c_str()
                                : "Untitled Preset");
    bool accepted = false;
    err = CPresetAPI::GetPresetNameFromUser(algorithm, name, accepted);
    if (err == eNoErr && !accepted)
        err = eUserCanceled;
    if (err == eNoErr)
    {
        preset.m_Name = name;
        err = SavePresetFromPlugin(algorithm, &preset);
        if (err == eNoErr)
            err = CPresetAPI::WritePresetInfo(algorithm, preset);
        if (err == eNoErr)
        {
            // The current preset, the open file and the setup name change only after the preset
            // has been written. A cancel or error before that leaves all three as they were.
            TakeSavedPresetAsCurrent(algorithm, preset);
            SetUserPresetsFile(algorithm, file);
            algorithm.SetSetupName(preset.m_Name.c_str());
        }
    }
    InitializePresetFileTemplate(algorithm);
    return err;
}

ZTErr CPresetsManager::SaveMenu_SaveActiveSetup(const CPublicAlg& algorithm)
{
    CPresetInfo& current = GetCurrentPreset();
    // The qualified call asks for the lock of the file part. An invalid or locked file ends here,
    // before the plug-in is asked for its data.
    if (!current.IsValidPresetFile() || current.CPresetsFileInfo::IsLocked())
        return ePresetFileProblem;
    // The plug-in fills a copy, so a failed save does not alter the setup's current preset.
    CPresetInfo preset(current);
    ZTErr err = SavePresetFromPlugin(algorithm, &preset);
    if (err != eNoErr)
        return err;
    // If the plug-in gave no data block or no parameters there is nothing to store: the file is
    // not written, the current preset stays, and the result is success.
    if (preset.m_PresetData.empty() || preset.m_PresetData.front()->m_NumParams <= 0)
        return eNoErr;
    err = CPresetAPI::WritePresetInfo(algorithm, preset);
    if (err == eNoErr)
        TakeSavedPresetAsCurrent(algorithm, preset);
    return err;
}

ZTErr CPresetsManager::SaveNamedPresetIntoFile(const CPublicAlg& algorithm, const CPresetsFileInfo& file)
{
    CPresetInfo preset(file);
    CPresetInfoPtrVec list;
    // The presets already in the file are needed only to find a free name, so the list is cleared
    // right after the naming.
    CPresetAPI::GetPresetList(algorithm, file, list, algorithm.GetAlgType());
    bool accepted = false;
    ZTErr err = SaveMenu_PreparePresetUniqueName(algorithm, preset, list, accepted);
    ClearPresetInfoPtrVec(list);
    // The naming step reports a cancel as success with accepted false. It becomes eUserCanceled
    // here so that nothing is written.
    if (err == eNoErr && !accepted)
        err = eUserCanceled;
    if (err != eNoErr)
        return err;
    err = SavePresetFromPlugin(algorithm, &preset);
    if (err == eNoErr)
        err = CPresetAPI::WritePresetInfo(algorithm, preset);
    if (err == eNoErr)
    {
        TakeSavedPresetAsCurrent(algorithm, preset);
        algorithm.SetSetupName(preset.m_Name.c_str());
    }
    return err;
}

ZTErr CPresetsManager::SaveMenu_SaveToFileAs(const CPublicAlg& algorithm)
{
    // For a valid file in an unsupported format the command only converts. The plug-in's current
    // settings are not saved in this step; the user picks the command again for that.
    if (!m_UserPresetsFile.IsFileFormatSupported() && m_UserPresetsFile.IsValidPresetFile())
        return CPresetAPI::ConvertFileToCurrFormat(algorithm, m_UserPresetsFile);
    // Writing to an invalid or locked file is a file problem, not a success.
    if (!m_UserPresetsFile.IsValidPresetFile() || m_UserPresetsFile.IsLocked())
        return ePresetFileProblem;
    return SaveNamedPresetIntoFile(algorithm, m_UserPresetsFile);
}

ZTErr CPresetsManager::SaveMenu_SaveAsDefaultPreset(const CPublicAlg& algorithm)
{
    // The default settings file may not exist yet, so it is opened or made before its presets are
    // listed and the new one is written.
    const ZTErr err =
        OpenOrCreateDefaultSettingsFile(m_DefaultPresetsFile.m_Path, algorithm.ResourceContainer());
    if (err != eNoErr)
        return err;
    return SaveNamedPresetIntoFile(algorithm, m_DefaultPresetsFile);
}

ZTErr CPresetsManager::SaveMenu_PreparePresetUniqueName(const CPublicAlg& algorithm, CPresetInfo& preset,
                                                        const CPresetInfoPtrVec& list, bool& accepted)
{
    accepted = false;
    preset.m_Name = GetCurrentPreset().m_Name;
    ZCFixedString<127> name(preset.m_Name);
    ZCFixedString<255> prompt("New Preset Name:");
    // Ends only on a cancel, an error, a refusal or a free name. A name already taken starts
    // another round with a prompt that says so.
    for (;;)
    {
        // The same string is input and output. This works because CreateNextUniqueName copies the
        // input first and writes the output last. If the user typed "Bass" and it is taken, the
        // next round offers "Bass 1", or the next free number after it.
        CreateNextUniqueName(name, list, name);
        const ZTErr err = CPresetAPI::GetPresetNameFromUser(algorithm, name, accepted, prompt.c_str());
        if (err == eUserCanceled)
        {
            accepted = false;
            return eNoErr;
        }
        if (err != eNoErr || !accepted)
            return err;
        // The offered name was free, but the user can edit it, so the answer is checked again.
        if (IsPresetNameUnique(name, list))
        {
            preset.m_Name = name;
            return eNoErr;
        }
        accepted = false;
        prompt = "Preset name '";
        prompt += name;
        prompt += "' already exists.";
    }
}

// ---------------------------------------------------------------------------------------- names

bool CPresetsManager::IsPresetNameUnique(const ZCFixedStringBase& name, const CPresetInfoPtrVec& list)
{
    // Null entries are skipped, and for an empty list every name is unique.
    for (const CPresetInfo* preset : list)
        if (preset != nullptr && preset->m_Name == name)
            return false;
    return true;
}

void CPresetsManager::CreateNextUniqueName(const ZCFixedStringBase& name, const CPresetInfoPtrVec& list,
                                           ZCFixedStringBase& out)
{
    std::string text = name.empty() ? std::string("Untitled Preset") : std::string(name.c_str());
    // The limit is that of the caller's output string, to which the text is cut before the search
    // and after each step.
    const size_t capacity = out.capacity();
    if (text.size() > capacity)
        text.resize(capacity);
    // Each round makes one new candidate from the last. If "Lead" and "Lead 1" are taken, the
    // result is "Lead 2". A name ending in "09" goes on with "10", as leading zeros are dropped.
    while (!IsPresetNameUnique(ZCFixedString<255>(text), list))
    {
        // Moves back over the trailing digits. A name made of digits alone is not counted up:
        // start reaches 0, so "2024" becomes "2024 1" and its own number stays readable.
        size_t start = text.size();
        while (start > 0 && IsDigit(text[start - 1]))
            --start;
        std::string base, number;
        if (start > 0 && start < text.size())
        {
            base = text.substr(0, start);
            number = Increment(text.substr(start));
        }
        else
        {
            base = text + " ";
            number = "1";
        }
        // A full name gives way at its end so that the number fits.
        if (base.size() + number.size() > capacity)
            base.resize(capacity > number.size() ? capacity - number.size() : 0);
        // With a capacity of 8, "Lead 999" gives the base "Lead " and the number "1000", nine
        // characters together. The base is cut to four and the result is "Lead1000".
        text = base + number;
    }
    out = text;
}
