// CPresetsManager: an algorithm's presets manager. Here: where a plug-in's preset files live (its
// settings folder, its factory and default files, the new-file template) and making sure a preset
// file exists.
#pragma once

#include "framework/model/presets/CPresetsFileInfo.h"
#include "framework/model/presets/ZSPresetAlgorithmFacts.h"

#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/records/ZTResContainerType.h"

class CPublicAlg;

class CPresetsManager
{
public:
    typedef zxZefraV9_7::ZTErr ZTErr;
    typedef zxZefraV9_7::FM::ZCStPath ZCStPath;

    CPresetsManager();
    virtual ~CPresetsManager();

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

private:
    CPresetsFileInfo m_PresetFileTemplate;
};
