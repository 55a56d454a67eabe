// CPublicAlg: the copyable handle on an algorithm that the presets code and other framework parts
// hold, so that they reach an algorithm through a fixed set of operations. It owns nothing.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "framework/model/types/EPluginSetup.h"
#include "framework/model/types/ZTAlgorithmTypes.h"
#include "process/api/ZPProcessAPI.h"

#include <vector>

class cALGORITHM;
class CPresetInfo;
class CPresetsManager;
struct ZCDynamicFactoryPreset;

namespace zxZefraV9_7
{
class ZefraComponentInfo;
}

class CPublicAlg
{
public:
    // The native view behind a plug-in view; 0 and the view, or an error. The view manager installs it.
    typedef int (*ZTNativeViewResolver)(void* pluginView, void*& nativeView);
    // -13010: the native view cannot be given.
    static constexpr int kNoNativeView = -13010;

    explicit CPublicAlg(cALGORITHM* algorithm) : m_Algorithm(algorithm) {}

    cALGORITHM* GetAlgorithm() const { return m_Algorithm; }

    short GetPresetResourceNumber() const;
    bool AllowLoadPresetToPlugin() const;
    int QueryPresetFilter(EQueryPresetFilter kind, zxZefraV9_7::ZCFixedStringBase& text, CPresetInfo* preset,
                          int block) const;
    int GetPluginDynamicFactoryPresetsDirectories(std::vector<ZCDynamicFactoryPreset>& folders) const;
    bool IsPresetFileInResource() const;
    // Recomputes and sends the coefficients.
    ZPAPI_1::BUFFER_HEADER* UpdateAlg() const;
    int DisplayMessage(const char* text) const;
    zxZefraV9_7::ZTResContainerType& ResourceContainer() const;
    const zxZefraV9_7::ZefraComponentInfo& GetPlugInCD() const;
    // The algorithm's load; when it succeeds and updateManager is set, the presets manager follows.
    int LoadFromPreset(CPresetInfo* preset, bool updateManager, bool b) const;
    int SaveToPreset(CPresetInfo* preset, bool withSetupNames, bool bothSetups, bool withPluginData) const;
    // The presets manager, made when needed; null when it cannot be made.
    CPresetsManager* GetPresetsManager() const;
    CPresetsManager* GetPresetsManagerIfExists() const;
    int GetActiveSetup() const;
    zxZefraV9_7::ZCFourCC GetAlgSubType() const;
    zxZefraV9_7::ZCFourCC GetAlgType() const;
    unsigned long GetNumParams() const;
    const zxZefraV9_7::ZCFixedString<63>& GetAlgName() const;
    short GetResourcesBase() const;
    zxZefraV9_7::ZCFixedString<63> GetVersNumString() const;
    zxZefraV9_7::ZCFixedString<127> GetSetupName() const;
    void SetSetupName(const char* name) const;
    // The plug-in view of the instance's GUI; null without a GUI.
    void* GetPluginView() const;
    // The native view behind it; throws the integer -13010 when there is none to give.
    void* GetNativePluginView() const;

    static void SetNativeViewResolver(ZTNativeViewResolver resolver);

private:
    cALGORITHM* m_Algorithm;
};
