// CPublicAlg: every operation forwards to the algorithm.
#include "framework/model/algorithm/CPublicAlg.h"

#include "framework/model/algorithm/cALGORITHM.h"
#include "framework/model/interfaces/ZCAlgorithmGUIInterface.h"

#include <atomic>

namespace
{
// Passes calls on to an algorithm, mostly unchanged. A few do more: a preset load can be followed
// by a manager update, an integer thrown while getting the presets manager becomes null, and the
// native view is found through the resolver kept here. That resolver is shared by every handle and
// must be installed before a native view is asked for. The algorithm must outlive the handle,
// whose pointer is used without a test.
std::atomic<CPublicAlg::ZTNativeViewResolver> g_NativeViewResolver{nullptr};
}

short CPublicAlg::GetPresetResourceNumber() const
{
    return m_Algorithm->GetPresetResourceNumber();
}

bool CPublicAlg::AllowLoadPresetToPlugin() const
{
    return m_Algorithm->AllowLoadPresetToPlugin();
}

int CPublicAlg::QueryPresetFilter(EQueryPresetFilter kind, zxZefraV9_7::ZCFixedStringBase& text,
                                  CPresetInfo* preset, int block) const
{
    // Kind 6 with the text "Separator" is answered with 4 by the algorithm base itself; other
    // queries reach the algorithm's own QueryPresetFilterSelf.
    return m_Algorithm->QueryPresetFilter(kind, text, preset, block);
}

int CPublicAlg::GetPluginDynamicFactoryPresetsDirectories(std::vector<ZCDynamicFactoryPreset>& folders) const
{
    return m_Algorithm->GetPluginDynamicFactoryPresetsDirectories(folders);
}

bool CPublicAlg::IsPresetFileInResource() const
{
    return m_Algorithm->IsPresetFileInResource();
}

ZPAPI_1::BUFFER_HEADER* CPublicAlg::UpdateAlg() const
{
    return m_Algorithm->UpdateDSPCoefs(true);
}

int CPublicAlg::DisplayMessage(const char* text) const
{
    return m_Algorithm->DisplayMessage(text);
}

zxZefraV9_7::ZTResContainerType& CPublicAlg::ResourceContainer() const
{
    return m_Algorithm->ResourceContainer();
}

const zxZefraV9_7::ZefraComponentInfo& CPublicAlg::GetPlugInCD() const
{
    return m_Algorithm->GetCD();
}

int CPublicAlg::LoadFromPreset(CPresetInfo* preset, bool updateManager, bool b) const
{
    const int result = m_Algorithm->LoadFromPreset(preset, b);
    // The manager follows only a load that returned 0, so after a failure it is not told of the
    // preset.
    if (result == 0 && updateManager)
        m_Algorithm->UpdatePresetManager(preset);
    return result;
}

int CPublicAlg::SaveToPreset(CPresetInfo* preset, bool withSetupNames, bool bothSetups,
                             bool withPluginData) const
{
    return m_Algorithm->SaveToPreset(preset, withSetupNames, bothSetups, withPluginData);
}

CPresetsManager* CPublicAlg::GetPresetsManager() const
{
    try
    {
        return m_Algorithm->GetPresetsManager();
    }
    catch (int)
    {
        // The algorithm throws an integer when no creator is installed or the creator returns
        // null; exceptions of other types still reach the caller.
        return nullptr;
    }
}

CPresetsManager* CPublicAlg::GetPresetsManagerIfExists() const
{
    return m_Algorithm->GetPresetsManagerIfExists();
}

int CPublicAlg::GetActiveSetup() const
{
    return m_Algorithm->GetActiveSetup();
}

zxZefraV9_7::ZCFourCC CPublicAlg::GetAlgSubType() const
{
    return m_Algorithm->GetAlgSubType();
}

zxZefraV9_7::ZCFourCC CPublicAlg::GetAlgType() const
{
    return m_Algorithm->GetAlgType();
}

unsigned long CPublicAlg::GetNumParams() const
{
    return m_Algorithm->GetNumParams();
}

const zxZefraV9_7::ZCFixedString<63>& CPublicAlg::GetAlgName() const
{
    return m_Algorithm->GetAlgName();
}

short CPublicAlg::GetResourcesBase() const
{
    // A native algorithm gives the fixed kNativeCodeResID, any other the resource ID from its DSP
    // requirements, cut to a short.
    return m_Algorithm->GetCodeResID();
}

zxZefraV9_7::ZCFixedString<63> CPublicAlg::GetVersNumString() const
{
    zxZefraV9_7::ZCFixedString<63> text;
    m_Algorithm->GetVersNumString(text, false);
    return text;
}

zxZefraV9_7::ZCFixedString<127> CPublicAlg::GetSetupName() const
{
    return m_Algorithm->GetSetupName(eActiveSetup);
}

void CPublicAlg::SetSetupName(const char* name) const
{
    m_Algorithm->SetSetupName(name, eActiveSetup);
}

void* CPublicAlg::GetPluginView() const
{
    ZCAlgorithmGUIInterface* gui = m_Algorithm->GetGUI();
    return gui != nullptr ? gui->GetPluginView() : nullptr;
}

void* CPublicAlg::GetNativePluginView() const
{
    void* view = GetPluginView();
    ZTNativeViewResolver resolver = g_NativeViewResolver.load();
    void* nativeView = nullptr;
    // The order matters: the resolver is called only once both pointers are known to be set. The
    // last test catches a resolver that reports 0 but leaves the view null.
    if (view == nullptr || resolver == nullptr || resolver(view, nativeView) != 0 || nativeView == nullptr)
        throw int(kNoNativeView);
    return nativeView;
}

void CPublicAlg::SetNativeViewResolver(ZTNativeViewResolver resolver)
{
    g_NativeViewResolver.store(resolver);
}
