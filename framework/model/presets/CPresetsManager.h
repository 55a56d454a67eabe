// CPresetsManager: an algorithm's presets manager: its factory presets, the dynamic factory presets
// of the folders the plug-in names, the default settings file, the user's open preset file and the
// preset last loaded into or saved from each setup; the load and save menus, the host's preset chunk
// and where a plug-in's preset files live.
#pragma once

#include "framework/model/presets/CPresetInfo.h"
#include "framework/model/presets/CPresetsFileInfo.h"
#include "framework/model/presets/SPresetGroupDesc.h"
#include "framework/model/presets/ZCDynamicFactoryPreset.h"
#include "framework/model/presets/ZSPresetAlgorithmFacts.h"
#include "framework/model/types/EPluginSetup.h"

#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/types/ZCPoint2D.h"

#include <cstdint>
#include <vector>

class CPublicAlg;
class CMenuDescription;
class CMenuItem;
class CPresetMenu;

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStMemObj;
class ZCStConstMemObj;
} // namespace Utils
} // namespace zxZefraV9_7

typedef std::vector<CMenuDescription*> CMenuDescriptionPtrVec;

// How a folder is parsed: only test for compatible presets, headers only, headers and data.
enum EFolderParseType
{
    eFolderParse_TestOnly = 0,
    eFolderParse_Headers = 1,
    eFolderParse_HeadersAndData = 2
};

class CPresetsManager
{
public:
    typedef zxZefraV9_7::ZTErr ZTErr;
    typedef zxZefraV9_7::FM::ZCStPath ZCStPath;

    // The dynamic factory presets, scanned once.
    struct ZCDynamicFactoryPresetsJustInTime
    {
        ZCDynamicFactoryPresetsJustInTime() : m_Scanned(false) {}
        std::vector<SPresetGroupDesc>& GetPresetGroupDescVec() { return m_Groups; }
        std::vector<ZCDynamicFactoryPreset>& GetDynamicFactoryPresetVec() { return m_Folders; }

        bool m_Scanned;
        std::vector<SPresetGroupDesc> m_Groups;
        std::vector<ZCDynamicFactoryPreset> m_Folders;
    };

    // A manager without an algorithm: no presets, only the path helpers.
    CPresetsManager();
    // Reads the factory presets; a failure leaves a manager with what was set so far.
    explicit CPresetsManager(const CPublicAlg& algorithm);
    virtual ~CPresetsManager();
    CPresetsManager(const CPresetsManager&) = delete;
    CPresetsManager& operator=(const CPresetsManager&) = delete;

    // Makes cALGORITHM::GetPresetsManager make managers of this class.
    static void InstallCreationFunctions();

    // ----- the virtual operations, in slot order
    // Builds, shows and carries out the load menu; the command's result, -2 when cancelled.
    virtual ZTErr LoadPresetMenu(const CPublicAlg& algorithm, const zxZefraV9_7::ZCPoint2D<short>& point);
    virtual ZTErr SavePresetMenu(const CPublicAlg& algorithm, const zxZefraV9_7::ZCPoint2D<short>& point);
    virtual ZTErr SetUserPresetsFile(const CPublicAlg& algorithm, CPresetsFileInfo file);
    virtual ZTErr UserPresetFile_Open(const CPublicAlg& algorithm, const ZCStPath& path);
    virtual void SetOpenUserFileLoadsFirstPreset(bool flag) { m_OpenUserFileLoadsFirstPreset = flag; }
    virtual ZTErr UserPresetFile_Close();
    // This class has no default folder (-1002).
    virtual ZTErr GetSaveDirectoryDefaultPath(const CPublicAlg& algorithm, ZCStPath& out);
    virtual ZTErr SaveMenu_PreparePresetUniqueName(const CPublicAlg& algorithm, CPresetInfo& preset,
                                                   const CPresetInfoPtrVec& list, bool& accepted);
    virtual ZTErr SaveMenu_SaveToNewFile(const CPublicAlg& algorithm);
    virtual ZTErr SaveMenu_SaveActiveSetup(const CPublicAlg& algorithm);
    virtual ZTErr SaveMenu_SaveToFileAs(const CPublicAlg& algorithm);
    virtual ZTErr SaveMenu_SaveAsDefaultPreset(const CPublicAlg& algorithm);
    virtual ZTErr SaveMenu_PrepareMenu(CMenuDescription& menu);
    virtual ZTErr LoadMenu_PrepareMenu(CPresetMenu& builder, CMenuDescriptionPtrVec& menus);
    virtual ZTErr LoadMenu_LoadPreset(const CPublicAlg& algorithm, CPresetInfo* preset,
                                      const CMenuItem* item);
    virtual ZTErr LoadMenu_DeletePreset(const CPublicAlg& algorithm, CPresetInfo* preset);
    virtual ZTErr LoadMenu_LoadPluginSpecificPreset(const CPublicAlg& algorithm, const CMenuItem* item);
    // One step, wrapping at both ends; -1 (nothing yet) steps to the first or the last.
    virtual void ComputePresetIndex(int64_t& index, bool forward, int64_t count);
    virtual void LoadMenu_IterateDynamicFactoryPresetsFiles(std::vector<SPresetGroupDesc>& groups,
                                                            CPresetMenu& builder,
                                                            CMenuDescriptionPtrVec& menus,
                                                            const ZCDynamicFactoryPreset& entry,
                                                            bool& anyChecked);
    // 0 and nothing done when the plug-in refuses loading.
    virtual ZTErr LoadPresetToPlugin(const CPublicAlg& algorithm, CPresetInfo* preset, bool notify);
    virtual ZTErr SavePresetFromPlugin(const CPublicAlg& algorithm, CPresetInfo* preset);
    virtual ZTErr LoadPresetFromCurrentPresetSection(const CPublicAlg& algorithm, bool forward);
    virtual ZTErr LoadMenu_OpenUserPresetsFile(const CPublicAlg& algorithm);

    // The load menu with delete mode given (LoadPresetMenu reads it from the keyboard: the Secondary
    // modifier).
    ZTErr ShowLoadMenu(const CPublicAlg& algorithm, const zxZefraV9_7::ZCPoint2D<short>& point,
                       bool deleteMode);

    // ----- current presets of the setups
    void SetActiveSetup(EPluginSetup setup) { m_ActiveSetup = setup; }
    EPluginSetup GetActiveSetup() const { return m_ActiveSetup; }
    void UpdatePluginSetup(const CPresetInfo* preset);
    void CopySetup(EPluginSetup from, EPluginSetup to);
    // The current preset of a setup (-1: the active one).
    CPresetInfo& GetCurrentPreset(EPluginSetup setup = eActiveSetup);
    const CPresetInfo& GetCurrentPreset(EPluginSetup setup = eActiveSetup) const;

    // ----- files and lists
    CPresetsFileInfo* GetDefaultPresetsFile() { return &m_DefaultPresetsFile; }
    CPresetsFileInfo GetUserPresetsFile() const { return m_UserPresetsFile; }
    CPresetsFileInfo GetFactoryPresetsFile() const { return m_FactoryPresetsFile; }
    const CPresetInfoPtrVec& GetFactoryPresets() const { return m_FactoryPresets; }
    const CPresetInfoPtrVec& GetDynamicFactoryPresets() const { return m_DynamicFactoryPresets; }
    ZCDynamicFactoryPresetsJustInTime& GetDynamicFactoryState() { return m_Dynamic; }
    bool GetOpenUserFileLoadsFirstPreset() const { return m_OpenUserFileLoadsFirstPreset; }

    // ----- factory presets
    unsigned long GetNumFactoryPresets() const { return static_cast<unsigned long>(m_FactoryPresets.size()); }
    // -7967 for an index at or beyond the count.
    ZTErr GetFactoryPresetName(unsigned long index, zxZefraV9_7::ZCFixedStringBase& out) const;
    // The entry and 0; beyond the count the first entry (null for an empty list) and -7964.
    ZTErr GetFactoryPreset(const CPublicAlg& algorithm, CPresetInfo*& out, unsigned long index);
    // Replaces (or adds to) the factory presets from an XML preset file; -1002 when it is not a file.
    ZTErr ReadFactoryPresetFromFile(const CPublicAlg& algorithm, const char* path, bool replace);
    // -7965 without factory presets, -7964 beyond the count.
    ZTErr LoadFactoryPresetToPluginByIndex(const CPublicAlg& algorithm, unsigned long index);
    // -7967 when no factory preset has the name.
    ZTErr LoadFactoryPresetToPluginByName(const CPublicAlg& algorithm,
                                          const zxZefraV9_7::ZCFixedStringBase& name);
    ZTErr WriteAllPresetsToXML(zxZefraV9_7::XML::CXMLElement& element) const;
    // Two plug-in-specific blocks of one setup block with the same identifier somewhere in the list.
    static bool PresetsSanityCheck(const CPresetInfoPtrVec& list);

    // ----- dynamic factory presets
    void ScanForDynamicFactoryPresets(const CPublicAlg& algorithm);
    bool IterateFolderForXPSFiles(const CPublicAlg& algorithm, EFolderParseType kind,
                                  const ZCDynamicFactoryPreset& entry, SPresetGroupDesc& group);
    ZTErr ParseFolderContents(const CPublicAlg& algorithm, EFolderParseType kind, const ZCStPath& folder,
                              int depth, SPresetGroupDesc& group, bool recurse, bool allowCompatibleTypes,
                              zxZefraV9_7::ZCFourCC type);
    ZTErr AddPresetFile(const CPublicAlg& algorithm, EFolderParseType kind, const ZCStPath& path,
                        SPresetGroupDesc& group, bool allowCompatibleTypes, zxZefraV9_7::ZCFourCC type,
                        EPresetSection section);

    // ----- the host's chunk
    // The whole state (both setups) as a "PresetChunkXMLTree" text, no terminating zero.
    static ZTErr PreparePresetChunk(const CPublicAlg& algorithm, zxZefraV9_7::Utils::ZCStMemObj& out,
                                    bool withPluginData);
    // The active setup only.
    static ZTErr GetCurrentSetupPresetChunk(const CPublicAlg& algorithm, zxZefraV9_7::Utils::ZCStMemObj& out,
                                            bool withPluginData);
    // The first compatible preset of the chunk into the plug-in; the load's result.
    static ZTErr SetPresetChunk(const CPublicAlg& algorithm,
                                const zxZefraV9_7::Utils::ZCStConstMemObj& chunk);

    // ----- names
    static bool IsPresetNameUnique(const zxZefraV9_7::ZCFixedStringBase& name, const CPresetInfoPtrVec& list);
    // The first unique name of: the name (or "Untitled Preset"), then its trailing number raised by
    // one, or " 1" appended. A name that fills its capacity is shortened to make room for the number.
    static void CreateNextUniqueName(const zxZefraV9_7::ZCFixedStringBase& name,
                                     const CPresetInfoPtrVec& list, zxZefraV9_7::ZCFixedStringBase& out);

    // ----- where the files live
    // "Plug-In Settings" in the user's Zefra application-data folder, made when missing; -1018 when
    // something that is not a folder (nor a link to one) is there.
    static ZTErr CreatePathToPluginSettingsFolder(const CPublicAlg& algorithm, ZCStPath& out);
    static ZTErr CreatePathToPluginSettingsFolder(ZCStPath& out);
    // name + " Factory Settings.xps" in the settings folder, or the plug-in's component when it keeps
    // its presets in its resources; name + " Settings.xps" in the settings folder. File names are
    // cut at 255 characters.
    static ZTErr CreatePathToFactoryPresetFile(const CPublicAlg& algorithm, ZCStPath& out);
    static ZTErr CreatePathToFactoryPresetFile(const ZSPresetAlgorithmFacts& algorithm, ZCStPath& out);
    static ZTErr CreatePathToDefaultPresetFile(const CPublicAlg& algorithm, ZCStPath& out);
    static ZTErr CreatePathToDefaultPresetFile(const ZSPresetAlgorithmFacts& algorithm, ZCStPath& out);
    // 0 when the file exists; else a copy of the same-named file without ".xps" beside it, else a new
    // empty preset file.
    static ZTErr OpenOrCreateDefaultSettingsFile(const ZCStPath& path,
                                                 zxZefraV9_7::ZTResContainerType container = nullptr);

    // The new-file template: name + " setups.xps" on the user's desktop, section 1, format 4.
    ZTErr InitializePresetFileTemplate(const CPublicAlg& algorithm);
    ZTErr InitializePresetFileTemplate(const ZSPresetAlgorithmFacts& algorithm);
    const CPresetsFileInfo& GetPresetFileTemplate() const { return m_PresetFileTemplate; }

protected:
    // Copies the entry, marks it for loading, reads its data and loads it when it has blocks.
    ZTErr ReadAndLoadCopy(const CPublicAlg& algorithm, const CPresetInfo& entry,
                          CPresetInfo* loaded = nullptr);
    // The menu's sections.
    void MakeMenu_UserPresetFile(CPresetMenu& builder, CMenuDescriptionPtrVec& menus);
    void MakeMenu_FactoryPresets(CPresetMenu& builder, CMenuDescriptionPtrVec& menus);
    void MakeMenu_DynamicPresets(CPresetMenu& builder, CMenuDescriptionPtrVec& menus);
    void MakeMenu_DefaultPresetFile(CPresetMenu& builder, CMenuDescriptionPtrVec& menus);
    // A preset on the file, named uniquely by the user, filled from the plug-in and written; the
    // current preset and setup name follow on success.
    ZTErr SaveNamedPresetIntoFile(const CPublicAlg& algorithm, const CPresetsFileInfo& file);
    // A preset just written becomes the active setup's current preset, placed as its file lists it.
    void TakeSavedPresetAsCurrent(const CPublicAlg& algorithm, const CPresetInfo& preset);

private:
    EPluginSetup m_ActiveSetup;
    CPresetInfo m_CurrentPresets[kNumPluginSetups];
    CPresetsFileInfo m_FactoryPresetsFile;
    CPresetsFileInfo m_PresetFileTemplate;
    CPresetInfoPtrVec m_FactoryPresets;
    CPresetInfoPtrVec m_DefaultFilePresets;
    CPresetInfoPtrVec m_DynamicFactoryPresets;
    CPresetInfoPtrVec m_UserFilePresets;
    ZCDynamicFactoryPresetsJustInTime m_Dynamic;
    CPresetsFileInfo m_DefaultPresetsFile;
    bool m_OpenUserFileLoadsFirstPreset;
    CPresetsFileInfo m_UserPresetsFile;
};
