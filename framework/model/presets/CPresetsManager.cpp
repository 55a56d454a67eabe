// The settings folder and preset file paths of a plug-in.
#include "framework/model/presets/CPresetsManager.h"

#include "framework/model/presets/CPresetAPI.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/files/objects/ZUFileCopy.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"

using namespace zxZefraV9_7;

namespace
{

ZTErr FileInSettingsFolder(const ZCFixedStringBase& name, const char* suffix, FM::ZCStPath& out)
{
    FM::ZCStPath folder;
    ZTErr err = CPresetsManager::CreatePathToPluginSettingsFolder(folder);
    if (err != eNoErr)
        return err;
    ZCFixedString<255> leaf(name);
    leaf << suffix;
    out = FM::ZCStPath(folder, leaf.c_str());
    if (!out.IsValidSelf())
        return out.GetLastErr() != eNoErr ? out.GetLastErr() : eFMIllegalPathRef;
    return out.GetLastErr();
}

} // namespace

CPresetsManager::CPresetsManager() {}

CPresetsManager::~CPresetsManager() {}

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

ZTErr CPresetsManager::OpenOrCreateDefaultSettingsFile(const FM::ZCStPath& path, ZTResContainerType container)
{
    if (path.IsExist())
        return eNoErr;
    ZTErr err = eNoErr;
    if (path.GetExtension() == XPS_Extension)
    {
        // A file of an older version, named without the extension.
        ZCFixedString<255> leaf(path.GetLeaf());
        leaf.erase(leaf.length() - 4, 4);
        FM::ZCStPath folder(path, "..");
        FM::ZCStPath old(folder, leaf.c_str());
        if (old.IsFile())
            err = FM::DuplicateFile(old, path, eCreateOrTruncate);
    }
    if (path.IsExist())
        return err;
    return CPresetAPI::CreatePresetFile(path, container);
}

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
