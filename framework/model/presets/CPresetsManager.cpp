// The presets manager: construction, factory, user and dynamic presets, stepping, the current presets
// of the setups, and the settings folder and preset file paths of a plug-in.
#include "framework/model/presets/CPresetsManager.h"

#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/presets/CPresetAPI.h"
#include "framework/model/presets/EQueryPresetFilter.h"
#include "framework/model/presets/ZUPresetXML.h"
#include "framework/model/presets/sPluginSpecific.h"
#include "framework/model/presets/sPresetData.h"

#include "foundation/files/folders/ZCStFolderIterator.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <set>

#include "foundation/base/ZCFixedString.h"
#include "foundation/files/objects/ZUFileCopy.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"

using namespace zxZefraV9_7;

namespace
{

// Builds a path from the settings folder, the given name and the suffix: the name "Gain" with "
// Settings.xps" gives "Gain Settings.xps". The folder is created on the way if it is missing, but
// the file itself is not touched.
ZTErr FileInSettingsFolder(const ZCFixedStringBase& name, const char* suffix, FM::ZCStPath& out)
{
    FM::ZCStPath folder;
    ZTErr err = CPresetsManager::CreatePathToPluginSettingsFolder(folder);
    if (err != eNoErr)
        return err;
    ZCFixedString<255> leaf(name);
    leaf << suffix;
    out = FM::ZCStPath(folder, leaf.c_str());
    // An invalid path may carry no error of its own; eFMIllegalPathRef then stands in, so that
    // callers testing for eNoErr do not take the path for a good one.
    if (!out.IsValidSelf())
        return out.GetLastErr() != eNoErr ? out.GetLastErr() : eFMIllegalPathRef;
    return out.GetLastErr();
}

} // namespace

// Finds the "Plug-In Settings" folder below the user's application data folder and creates it when
// nothing exists there. The out path is assigned only at the very end, so on an error the caller's
// path keeps its former value.
ZTErr CPresetsManager::CreatePathToPluginSettingsFolder(FM::ZCStPath& out)
{
    FM::ZCStPath folder(eUserDomain, eZefraAppDataFolder);
    if (!folder.IsValidSelf() || folder.GetLastErr() != eNoErr)
        return folder.GetLastErr() != eNoErr ? folder.GetLastErr() : eFMIllegalPathRef;
    ZTErr err = folder.Append("Plug-In Settings");
    if (err != eNoErr)
        return err;
    if (!folder.IsExist())
    {
        err = FM::CreateFolder(folder);
        if (err != eNoErr)
            return err;
    }
    // Something exists under the name but is not a folder, for example a link. A copy is resolved
    // just to learn whether it leads to a folder; the caller still receives the unresolved path.
    if (!folder.IsFolder())
    {
        FM::ZCStPath resolved(folder);
        if (resolved.ResolveFileSystemLink() != eNoErr || !resolved.IsFolder())
            return eFMIsNotAFolder;
    }
    out = folder;
    return eNoErr;
}

ZTErr CPresetsManager::CreatePathToFactoryPresetFile(const ZSPresetAlgorithmFacts& algorithm,
                                                     FM::ZCStPath& out)
{
    // With the presets in the plug-in's own resources the component itself is the preset file, and
    // no path in the settings folder is built. Otherwise the name gets a suffix different from
    // that of the default file, so the two can lie side by side.
    if (algorithm.m_PresetFileInResource)
    {
        if (!algorithm.m_ComponentPath.IsValidSelf())
            return eFMIllegalPathRef;
        out = algorithm.m_ComponentPath;
        return out.GetLastErr();
    }
    return FileInSettingsFolder(algorithm.m_Name, " Factory Settings.xps", out);
}

ZTErr CPresetsManager::CreatePathToDefaultPresetFile(const ZSPresetAlgorithmFacts& algorithm,
                                                     FM::ZCStPath& out)
{
    return FileInSettingsFolder(algorithm.m_Name, " Settings.xps", out);
}

// Makes sure a settings file exists at the path, in three steps: an existing file is left as it
// is, else a file with the old name is copied, else a new one is created with the given resource
// container.
ZTErr CPresetsManager::OpenOrCreateDefaultSettingsFile(const FM::ZCStPath& path, ZTResContainerType container)
{
    if (path.IsExist())
        return eNoErr;
    ZTErr err = eNoErr;
    if (path.GetExtension() == XPS_Extension)
    {
        // A file of an older version, named without the extension.
        ZCFixedString<255> leaf(path.GetLeaf());
        // Cuts the four characters of ".xps" from the end, so "Gain Settings.xps" is looked for as
        // "Gain Settings" in the same folder. The extension test above guarantees that the leaf
        // ends in what is cut.
        leaf.erase(leaf.length() - 4, 4);
        FM::ZCStPath folder(path, "..");
        FM::ZCStPath old(folder, leaf.c_str());
        if (old.IsFile())
            err = FM::DuplicateFile(old, path, eCreateOrTruncate);
    }
    // After a copy the file exists and the result of the copy is returned. If the copy failed
    // without leaving a file, its error is dropped and a new file is created instead.
    if (path.IsExist())
        return err;
    return CPresetAPI::CreatePresetFile(path, container);
}

// Only prepares the record of a file on the desktop, such as "Gain setups.xps"; nothing is written
// to disk here. Section and format must be set after the assignment, which replaces the whole
// record with one that has neither.
ZTErr CPresetsManager::InitializePresetFileTemplate(const ZSPresetAlgorithmFacts& algorithm)
{
    FM::ZCStPath desktop(eUserDomain, eDesktopFolder);
    if (!desktop.IsValidSelf() || desktop.GetLastErr() != eNoErr)
        return desktop.GetLastErr() != eNoErr ? desktop.GetLastErr() : eFMIllegalPathRef;
    ZCFixedString<255> leaf(algorithm.m_Name);
    leaf << " setups.xps";
    m_PresetFileTemplate = CPresetsFileInfo(FM::ZCStPath(desktop, leaf.c_str()));
    m_PresetFileTemplate.m_Section = ePresetSectionUser;
    m_PresetFileTemplate.m_Format = ePresetsFormatXML;
    return eNoErr;
}

// ---------------------------------------------------------------------------------------- through the
// algorithm's handle

ZTErr CPresetsManager::CreatePathToPluginSettingsFolder(const CPublicAlg&, FM::ZCStPath& out)
{
    return CreatePathToPluginSettingsFolder(out);
}

ZTErr CPresetsManager::CreatePathToFactoryPresetFile(const CPublicAlg& algorithm, FM::ZCStPath& out)
{
    // The overloads taking the algorithm's handle gather the facts from it and pass them on, so
    // the path rules stand in one place and can also be used with facts alone.
    return CreatePathToFactoryPresetFile(ZSPresetAlgorithmFacts(algorithm), out);
}

ZTErr CPresetsManager::CreatePathToDefaultPresetFile(const CPublicAlg& algorithm, FM::ZCStPath& out)
{
    return CreatePathToDefaultPresetFile(ZSPresetAlgorithmFacts(algorithm), out);
}

ZTErr CPresetsManager::InitializePresetFileTemplate(const CPublicAlg& algorithm)
{
    return InitializePresetFileTemplate(ZSPresetAlgorithmFacts(algorithm));
}

// ---------------------------------------------------------------------------------------- construction

namespace
{

const ZCFourCC kAnyType(CPresetInfo::kNoGenericType);

CPresetsManager* CreateManager(const CPublicAlg& algorithm)
{
    return new CPresetsManager(algorithm);
}

void DeleteManager(CPresetsManager* manager)
{
    delete manager;
}

// Tells whether stepping passes over a list entry. Separators and titles are ruled out first,
// without asking the plug-in; for real presets the plug-in decides through its step filter.
bool IsEntryToSkip(const CPublicAlg& algorithm, const CPresetInfo& entry)
{
    if (entry.IsSeperator() || entry.IsDummyTitle())
        return true;
    ZCFixedString<127> name(entry.m_Name);
    return algorithm.QueryPresetFilter(eQueryPresetFilter_Step, name, nullptr, 0) == kQueryPresetFilter_Skip;
}

} // namespace

void CPresetsManager::InstallCreationFunctions()
{
    // Hands cALGORITHM the pair of functions that make and delete a manager, so both new and
    // delete of a manager happen in this file.
    cALGORITHM::SetPresetsManagerFunctions(CreateManager, DeleteManager);
}

CPresetsManager::CPresetsManager() : m_ActiveSetup(eSetupA), m_OpenUserFileLoadsFirstPreset(true)
{
    m_DefaultPresetsFile.m_Section = ePresetSectionDefault;
    m_DefaultPresetsFile.m_Format = ePresetsFormatXML;
}

// Runs the default constructor first, so each early return below leaves a usable manager with an
// empty factory list. The order matters: paths, then the file on disk, then its format, then
// conversion, then the list, since each step works on the result of the one before.
CPresetsManager::CPresetsManager(const CPublicAlg& algorithm) : CPresetsManager()
{
    m_ActiveSetup = static_cast<EPluginSetup>(algorithm.GetActiveSetup());
    FM::ZCStPath factoryPath, defaultPath;
    if (CreatePathToFactoryPresetFile(algorithm, factoryPath) != eNoErr ||
        CreatePathToDefaultPresetFile(algorithm, defaultPath) != eNoErr)
        return;
    m_DefaultPresetsFile.m_Path = defaultPath;
    // This container path remains in the record only if the factory file cannot be opened or
    // created; otherwise it is replaced a few lines below. In the first case the section is still
    // none, so the record does not count as a valid preset file.
    if (algorithm.ResourceContainer())
        RM::GetContainerPath(algorithm.ResourceContainer(), m_FactoryPresetsFile.m_Path);
    if (OpenOrCreateDefaultSettingsFile(factoryPath, algorithm.ResourceContainer()) != eNoErr)
        return;
    m_FactoryPresetsFile.m_Path = factoryPath;
    m_FactoryPresetsFile.m_ReadOnly = 1;
    m_FactoryPresetsFile.m_Section = ePresetSectionFactory;
    // The format is determined from the record itself, so the path has to be in place by now.
    m_FactoryPresetsFile.m_Format =
        static_cast<EPresetsFormat>(CPresetAPI::GetPresetFileFormat(algorithm, m_FactoryPresetsFile));
    if (m_FactoryPresetsFile.IsValidPresetFile())
    {
        // A valid but unsupported format is the old format 2. It is converted before listing, and
        // if that fails the factory list stays empty.
        if (!m_FactoryPresetsFile.IsFileFormatSupported() &&
            CPresetAPI::ConvertFileToCurrFormat(algorithm, m_FactoryPresetsFile) != eNoErr)
            return;
        if (CPresetAPI::GetPresetList(algorithm, m_FactoryPresetsFile, m_FactoryPresets,
                                      algorithm.GetAlgType(), 0, algorithm.GetPresetResourceNumber(),
                                      false) != eNoErr)
            return;
        if (!m_FactoryPresets.empty())
        {
            // Lets the plug-in look at the first factory preset once, as soon as the list exists.
            ZCFixedString<127> name(m_FactoryPresets.front()->m_Name);
            algorithm.QueryPresetFilter(eQueryPresetFilter_PluginSpecific, name, m_FactoryPresets.front(), 0);
        }
    }
    InitializePresetFileTemplate(algorithm);
}

CPresetsManager::~CPresetsManager()
{
    ClearPresetInfoPtrVec(m_FactoryPresets);
    ClearPresetInfoPtrVec(m_DefaultFilePresets);
    ClearPresetInfoPtrVec(m_UserFilePresets);
    // The dynamic list points into the groups, which own its presets.
    m_DynamicFactoryPresets.clear();
}

// ---------------------------------------------------------------------------------------- current presets

CPresetInfo& CPresetsManager::GetCurrentPreset(EPluginSetup setup)
{
    // Replaces eActiveSetup by the setup active now; after that, whatever is not eSetupB falls
    // back to eSetupA, so the index is one of these two.
    const int which = setup == eActiveSetup ? m_ActiveSetup : setup;
    return m_CurrentPresets[which == eSetupB ? eSetupB : eSetupA];
}

const CPresetInfo& CPresetsManager::GetCurrentPreset(EPluginSetup setup) const
{
    const int which = setup == eActiveSetup ? m_ActiveSetup : setup;
    return m_CurrentPresets[which == eSetupB ? eSetupB : eSetupA];
}

void CPresetsManager::UpdatePluginSetup(const CPresetInfo* preset)
{
    // The preset may be the current one itself, as GetCurrentPreset hands out a reference to it;
    // the address test avoids copying an object onto itself.
    if (preset != nullptr && preset != &GetCurrentPreset())
        GetCurrentPreset() = *preset;
}

void CPresetsManager::CopySetup(EPluginSetup from, EPluginSetup to)
{
    CPresetInfo& source = GetCurrentPreset(from);
    CPresetInfo& target = GetCurrentPreset(to);
    // Both arguments can lead to the same object, for example eActiveSetup and eSetupA while A is
    // active; nothing is copied then.
    if (&source != &target)
        target = source;
}

// ---------------------------------------------------------------------------------------- loading

ZTErr CPresetsManager::LoadPresetToPlugin(const CPublicAlg& algorithm, CPresetInfo* preset, bool notify)
{
    if (preset == nullptr)
        return eMemNullPointer;
    // A plug-in that does not allow loading is no error: the caller gets eNoErr, but neither the
    // plug-in nor the current preset has changed.
    if (!algorithm.AllowLoadPresetToPlugin())
        return eNoErr;
    const ZTErr err = algorithm.LoadFromPreset(preset, false, notify);
    // The current preset follows only a successful load, so after a failure it still describes
    // what was loaded before.
    if (err == eNoErr)
        UpdatePluginSetup(preset);
    return err;
}

ZTErr CPresetsManager::SavePresetFromPlugin(const CPublicAlg& algorithm, CPresetInfo* preset)
{
    if (preset == nullptr)
        return eMemNullPointer;
    return algorithm.SaveToPreset(preset, false, false, true);
}

// Reads the preset data into a copy, so the list entry stays as it was listed. A preset that reads
// without error but has no data is not loaded, and the result is still eNoErr.
ZTErr CPresetsManager::ReadAndLoadCopy(const CPublicAlg& algorithm, const CPresetInfo& entry,
                                       CPresetInfo* loaded)
{
    CPresetInfo copy(entry);
    copy.SetAllLoadFlags(true);
    ZTErr err = CPresetAPI::ReadPresetInfo(algorithm, copy, kAnyType);
    if (err == eNoErr && !copy.m_PresetData.empty())
        err = LoadPresetToPlugin(algorithm, &copy, true);
    // Must come last, since the copy hands its contents over to the caller's object. This happens
    // after a failed read or load as well, so a filled object does not prove success; the returned
    // error does.
    if (loaded != nullptr)
        loaded->TakeOver(copy);
    return err;
}

ZTErr CPresetsManager::GetFactoryPresetName(unsigned long index, ZCFixedStringBase& out) const
{
    if (index >= m_FactoryPresets.size())
        return eFactoryPresetNotFound;
    out = m_FactoryPresets[index]->m_Name;
    return eNoErr;
}

ZTErr CPresetsManager::GetFactoryPreset(const CPublicAlg&, CPresetInfo*& out, unsigned long index)
{
    if (index < m_FactoryPresets.size())
    {
        out = m_FactoryPresets[index];
        return eNoErr;
    }
    // Out of range, the caller gets the first preset together with the error, or null when the
    // list is empty. In each case the pointer refers to an entry of the manager's own list.
    out = m_FactoryPresets.empty() ? nullptr : m_FactoryPresets.front();
    return eFactoryPresetNumOutOfRange;
}

ZTErr CPresetsManager::ReadFactoryPresetFromFile(const CPublicAlg& algorithm, const char* path, bool replace)
{
    // The old list goes before the path is checked, so with replace a missing file leaves the list
    // empty. Without replace the list is passed on as it is to the listing call.
    if (replace)
        ClearPresetInfoPtrVec(m_FactoryPresets);
    const FM::ZCStPath file(path != nullptr ? path : "");
    if (path == nullptr || !file.IsFile())
        return eFMFileNotFound;
    m_FactoryPresetsFile = CPresetsFileInfo(file);
    m_FactoryPresetsFile.m_ReadOnly = 1;
    m_FactoryPresetsFile.m_Section = ePresetSectionFactory;
    m_FactoryPresetsFile.m_Format = ePresetsFormatXML;
    if (m_FactoryPresetsFile.IsValidPresetFile())
        CPresetAPI::GetPresetList(algorithm, m_FactoryPresetsFile, m_FactoryPresets, algorithm.GetAlgType(),
                                  0, algorithm.GetPresetResourceNumber(), true);
    return eNoErr;
}

ZTErr CPresetsManager::LoadFactoryPresetToPluginByIndex(const CPublicAlg& algorithm, unsigned long index)
{
    if (m_FactoryPresets.empty())
        return eNoFactoryPresets;
    if (index >= m_FactoryPresets.size())
        return eFactoryPresetNumOutOfRange;
    // Works on the list entry itself, not on a copy as ReadAndLoadCopy does, so the data read here
    // stays with the entry in the factory list.
    CPresetInfo* entry = m_FactoryPresets[index];
    entry->SetAllLoadFlags(true);
    ZTErr err = CPresetAPI::ReadPresetInfo(algorithm, *entry, kAnyType);
    if (err == eNoErr && !entry->m_PresetData.empty())
        err = LoadPresetToPlugin(algorithm, entry, true);
    return err;
}

ZTErr CPresetsManager::LoadFactoryPresetToPluginByName(const CPublicAlg& algorithm,
                                                       const ZCFixedStringBase& name)
{
    // With duplicate names the first one in list order is loaded.
    for (unsigned long i = 0; i < m_FactoryPresets.size(); ++i)
        if (m_FactoryPresets[i]->m_Name == name)
            return LoadFactoryPresetToPluginByIndex(algorithm, i);
    return eFactoryPresetNotFound;
}

// Moves one place and wraps at both ends. With a count of 5, forward goes from 4 to 0 and backward
// from 0 to 4; -1 means no place yet and gives 0 forward and 4 backward. The count must be above 0
// for the result to be a place in the list.
void CPresetsManager::ComputePresetIndex(int64_t& index, bool forward, int64_t count)
{
    if (index == -1)
        index = forward ? 0 : count - 1;
    else
        index += forward ? 1 : -1;
    if (index < 0)
        index = count - 1;
    else if (index >= count)
        index = 0;
}

// Steps to the next or previous preset within the list the current preset came from: the factory
// list, also used when there is no section, the dynamic list, or for other sections a list read
// afresh from the file. Entries to skip are passed over, and the first one left is loaded.
ZTErr CPresetsManager::LoadPresetFromCurrentPresetSection(const CPublicAlg& algorithm, bool forward)
{
    const CPresetInfo current(GetCurrentPreset());
    ZTErr err = eNoErr;
    CPresetInfoPtrVec fileList;
    const CPresetInfoPtrVec* list = &m_FactoryPresets;
    if (current.m_Section == ePresetSectionDynamicFactory)
        list = &m_DynamicFactoryPresets;
    else if (current.m_Section != ePresetSectionNone && current.m_Section != ePresetSectionFactory)
    {
        err = CPresetAPI::GetPresetList(algorithm, current, fileList, algorithm.GetAlgType());
        list = &fileList;
    }
    const int64_t count = static_cast<int64_t>(list->size());
    // The place of the current preset in the list, by identity; the steps go by place, at most
    // once round the list.
    int64_t place = -1;
    if (current.m_Section != ePresetSectionNone)
        for (int64_t i = 0; i < count; ++i)
            if (CPresetInfo::IsSamePreset(*(*list)[i], current, false))
            {
                place = i;
                break;
            }
    bool found = false;
    // Counting the steps ends the search when the plug-in skips everything. The last possible step
    // is the starting place itself: in a list of 3 from place 1 forward the order is 2, 0, 1, so a
    // sole usable preset is loaded again.
    for (int64_t steps = 0; steps < count && !found; ++steps)
    {
        ComputePresetIndex(place, forward, count);
        found = !IsEntryToSkip(algorithm, *(*list)[place]);
    }
    if (found)
    {
        CPresetInfo loaded;
        const ZTErr loadErr = ReadAndLoadCopy(algorithm, *(*list)[place], &loaded);
        // An error from listing the file takes precedence over one from loading.
        if (err == eNoErr)
            err = loadErr;
        ZCFixedString<127> name(loaded.m_Name);
        algorithm.QueryPresetFilter(eQueryPresetFilter_PluginSpecific, name, &loaded, 1);
    }
    // Only the list read from the file belongs to this call. It is cleared after the last use of
    // the list pointer, which may point to it; the factory and dynamic lists stay untouched.
    ClearPresetInfoPtrVec(fileList);
    return err;
}

// ---------------------------------------------------------------------------------------- the user file

ZTErr CPresetsManager::SetUserPresetsFile(const CPublicAlg&, CPresetsFileInfo file)
{
    m_UserPresetsFile = file;
    return eNoErr;
}

// Checks that the file has a valid format and can be listed before it becomes the user file, so a
// rejected file leaves the one opened before in place.
ZTErr CPresetsManager::UserPresetFile_Open(const CPublicAlg& algorithm, const FM::ZCStPath& path)
{
    CPresetsFileInfo file(path);
    file.m_Section = ePresetSectionUser;
    file.m_Format = static_cast<EPresetsFormat>(CPresetAPI::GetPresetFileFormat(algorithm, file));
    if (!CPresetsFileInfo::IsValidFormat(file.m_Format))
        return eInvalidFileFormatProblem;
    CPresetInfoPtrVec list;
    ZTErr err = CPresetAPI::GetPresetList(algorithm, file, list, algorithm.GetAlgType());
    // A file that cannot be listed is not opened, and the caller hears why.
    if (err != eNoErr)
    {
        ClearPresetInfoPtrVec(list);
        return err;
    }
    SetUserPresetsFile(algorithm, file);
    // The file is already set at this point, so an error from loading its first preset is returned
    // but the file stays open.
    if (m_OpenUserFileLoadsFirstPreset && !list.empty())
        err = ReadAndLoadCopy(algorithm, *list.front());
    ClearPresetInfoPtrVec(list);
    return err;
}

ZTErr CPresetsManager::UserPresetFile_Close()
{
    // Only the path is emptied; section and format keep their values until the next file is set.
    m_UserPresetsFile.m_Path.Clear();
    return eNoErr;
}

ZTErr CPresetsManager::GetSaveDirectoryDefaultPath(const CPublicAlg&, FM::ZCStPath&)
{
    return eFMFileNotFound;
}

// ---------------------------------------------------------------------------------------- lists

ZTErr CPresetsManager::WriteAllPresetsToXML(XML::CXMLElement& element) const
{
    for (const CPresetInfo* preset : m_FactoryPresets)
        element.push_back(WriteToXML_CPresetInfo(*preset, new XML::CXMLElement("Preset")));
    return eNoErr;
}

// True means trouble: one preset data block holds two plug-in-specific blocks with the same ID.
// With the IDs 1, 2, 1 the third insert fails and ends the check. The set is new for each data
// block, so the same ID in two different blocks is allowed.
bool CPresetsManager::PresetsSanityCheck(const CPresetInfoPtrVec& list)
{
    for (const CPresetInfo* preset : list)
    {
        if (preset == nullptr || preset->IsSeperator() || preset->IsDummyTitle())
            continue;
        for (const sPresetData* block : preset->m_PresetData)
        {
            std::set<int32_t> ids;
            for (const sPluginSpecific* specific : block->m_PluginSpecific)
                if (specific != nullptr && !ids.insert(specific->GetID()).second)
                    return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------- dynamic presets

void CPresetsManager::ScanForDynamicFactoryPresets(const CPublicAlg& algorithm)
{
    if (m_Dynamic.m_Scanned)
        return;
    // Set before the work starts, so the folders are scanned once per manager, and a scan that
    // found nothing or failed is not repeated.
    m_Dynamic.m_Scanned = true;
    std::vector<ZCDynamicFactoryPreset> entries;
    if (algorithm.GetPluginDynamicFactoryPresetsDirectories(entries) != eNoErr || entries.empty())
        return;
    std::vector<bool> folderMenus;
    for (const ZCDynamicFactoryPreset& entry : entries)
    {
        // The group is added first and filled in place, then taken out again if nothing was found.
        // Groups and folders thus grow together, and the loop below relies on folder i belonging
        // to group i.
        m_Dynamic.m_Groups.emplace_back();
        IterateFolderForXPSFiles(algorithm, eFolderParse_Headers, entry, m_Dynamic.m_Groups.back());
        const SPresetGroupDesc& group = m_Dynamic.m_Groups.back();
        if (!group.m_SubGroups.empty() || !group.m_Presets.empty())
            m_Dynamic.m_Folders.push_back(entry);
        else
            m_Dynamic.m_Groups.pop_back();
    }
    // One counter runs through all groups, so a group carries on from where the one before it left
    // the count.
    int64_t counter = 0;
    for (size_t i = 0; i < m_Dynamic.m_Groups.size(); ++i)
    {
        if (m_Dynamic.m_Folders[i].m_FolderMenus)
            m_Dynamic.m_Groups[i].FillAllDynamicPresetsVectorRecursive(m_DynamicFactoryPresets, counter);
        else
            m_Dynamic.m_Groups[i].FillAllDynamicPresetsVectorRecursiveAndSortByGroup(m_DynamicFactoryPresets,
                                                                                     counter);
    }
}

// False means only that the entry's path is not a folder; errors met while parsing do not show in
// the result.
bool CPresetsManager::IterateFolderForXPSFiles(const CPublicAlg& algorithm, EFolderParseType kind,
                                               const ZCDynamicFactoryPreset& entry, SPresetGroupDesc& group)
{
    if (!entry.m_Path.IsFolder())
        return false;
    ParseFolderContents(algorithm, kind, entry.m_Path, 0, group, entry.m_Recurse,
                        entry.m_AllowCompatibleTypes, entry.m_PresetType);
    return true;
}

// Builds a tree of groups like the folder tree. Presets sit only in the groups made for files, and
// those take the name of the folder around them: a file in "Bass" gives a group "Bass" inside the
// folder's group "Bass". An item with an error does not end the walk; the last such error at this
// level is returned.
ZTErr CPresetsManager::ParseFolderContents(const CPublicAlg& algorithm, EFolderParseType kind,
                                           const FM::ZCStPath& folder, int depth, SPresetGroupDesc& group,
                                           bool recurse, bool allowCompatibleTypes, ZCFourCC type)
{
    ZTErr last = eNoErr;
    FM::ZCStFolderIterator items(folder);
    FM::ZCStPath item;
    while (items.GetNextFolderItem(item))
    {
        if (item.GetLastErr() != eNoErr)
            last = item.GetLastErr();
        SPresetGroupDesc empty;
        if (item.IsFolder())
        {
            SPresetGroupDesc& sub = group.AddSubGroup(empty);
            if (recurse)
                ParseFolderContents(algorithm, kind, item, depth + 1, sub, recurse, allowCompatibleTypes,
                                    type);
            // Presets never lie directly in a folder's group, so having no sub-groups means it is
            // empty. Without recursion this drops every folder. Removing the last group is right
            // because the recursive call adds only below sub, never beside it.
            if (sub.m_SubGroups.empty())
                group.m_SubGroups.pop_back();
            else
                sub.m_GroupName = item.GetLeaf();
        }
        else
        {
            SPresetGroupDesc& sub = group.AddSubGroup(empty);
            AddPresetFile(algorithm, kind, item, sub, allowCompatibleTypes, type,
                          ePresetSectionDynamicFactory);
            // Files that are not preset files, or hold no fitting presets, leave the group empty
            // and vanish from the tree here.
            if (sub.m_Presets.empty())
                group.m_SubGroups.pop_back();
            else
                sub.m_GroupName = folder.GetLeaf();
        }
    }
    return last;
}

ZTErr CPresetsManager::AddPresetFile(const CPublicAlg& algorithm, EFolderParseType kind,
                                     const FM::ZCStPath& path, SPresetGroupDesc& group,
                                     bool allowCompatibleTypes, ZCFourCC type, EPresetSection section)
{
    CPresetsFileInfo file(path);
    file.m_ReadOnly = 1;
    file.m_Section = section;
    file.m_Format = static_cast<EPresetsFormat>(CPresetAPI::GetPresetFileFormat(algorithm, file));
    // A file of another kind is no error, as a preset folder may hold anything. Old format 2 is
    // passed over too, since dynamic files are not converted the way the factory file is.
    if (!file.IsFileFormatSupported())
        return eNoErr;
    // The any-type value means the entry names no type of its own; the algorithm's type is used
    // then.
    if (type == kAnyType)
        type = algorithm.GetAlgType();
    ZTErr err;
    // Only reading with data takes allowCompatibleTypes into account; listing the headers goes by
    // the type alone.
    if (kind == eFolderParse_HeadersAndData)
        err = CPresetAPI::ReadAllPresetsInfo(algorithm, file, group.m_Presets, type, allowCompatibleTypes);
    else
        err = CPresetAPI::GetPresetList(algorithm, file, group.m_Presets, type);
    // The path is recorded before the test-only clearing below, so it still shows that presets
    // were found after they are gone.
    if (!group.m_Presets.empty())
        group.m_Path = path;
    if (kind == eFolderParse_TestOnly)
        ClearPresetInfoPtrVec(group.m_Presets);
    return err;
}
