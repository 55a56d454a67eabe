// The automixer bundle as the engine loads it: the engine's plug-in loader (which loads ZefraLib from
// the framework folder the bundle's "InfoXML" names and binds the entry points by name), instances on
// the host's record, and calls through the engine's entry-point table in the engine's function forms.
// For the bundle's tests, its ASan life-cycle program, fuzz harness and benchmark.
#pragma once

#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "hosting/shared/components/PluginInstance.h"
#include "hosting/loader/ZCPluginLoader.h"
#include "hosting/loader/ZCZefraAPIFuncPtrs.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tq_tamsel_test
{

typedef zxZefraV9_7::ZCZefraAPIFuncPtrs F;

constexpr uint32_t Code(const char (&t)[5])
{
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) |
           (uint32_t(uint8_t(t[2])) << 8) | uint32_t(uint8_t(t[3]));
}

// The process's resource manager, and the dictionary module when a folder holding it is given: what
// the engine sets up before it loads a plug-in. Once per process.
inline void PrepareHostProcess(const std::string& dictionaryFolder)
{
    static const bool done = [&]
    {
        zxZefraV9_7::RM::Init(zxZefraV9_7::RM::eInit_RM | zxZefraV9_7::RM::eMacOS_Carbon_Runtime,
                              "automixer bundle");
        if (!dictionaryFolder.empty())
            zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(
                zxZefraV9_7::FM::ZCStPath(dictionaryFolder.c_str()));
        return true;
    }();
    (void)done;
}

// One loaded bundle.
class TQTamselBundle
{
public:
    explicit TQTamselBundle(const std::string& bundle) : m_Path(bundle)
    {
        m_Status = m_Loader.LoadPlugin(zxZefraV9_7::FM::ZCStPath(bundle.c_str()));
    }
    ~TQTamselBundle() { m_Loader.UnloadPlugin(); }
    TQTamselBundle(const TQTamselBundle&) = delete;
    TQTamselBundle& operator=(const TQTamselBundle&) = delete;

    int Status() const { return m_Status; }
    const std::string& Path() const { return m_Path; }
    zxZefraV9_7::ZCPluginLoader& Loader() { return m_Loader; }
    const zxZefraV9_7::ZCZefraAPIFuncPtrs& Table() { return m_Loader.GetFuncPtrs(); }

    // A record as the engine fills it for a component of this bundle (type 'raPI').
    void Describe(zxZefraV9_7::PluginInstance& instance, const char* subType, bool sharedTextures = false)
    {
        instance.fComponentInfo.m_ComponentType = ::kNativeCompType4CC;
        instance.fComponentInfo.m_ComponentSubType = zxZefraV9_7::ZCFourCC::stored_from_iter(subType);
        instance.fComponentInfo.m_PluginFilePath = zxZefraV9_7::FM::ZCStPath(m_Path.c_str());
        instance.fBundleRef = m_Loader.GetNativeDLLRef();
        instance.fHostLoader = &m_Loader;
        instance.fSharedTextures = sharedTextures;
    }

    // One call through the table, in the form the arguments give (as the engine's proxy calls).
    template <typename... A> int Call(F::EEntry entry, zxZefraV9_7::PluginInstance* instance, A... args)
    {
        typedef int (*Form)(zxZefraV9_7::PluginInstance*, A...);
        Form function = Table().GetSlotAs<Form>(entry);
        return function != nullptr ? function(instance, args...) : -9999;
    }

private:
    std::string m_Path;
    zxZefraV9_7::ZCPluginLoader m_Loader;
    int m_Status = -1;
};

// The engine's names of the automixer's 84 entry points: the table's common entries less the hatch
// and window ones.
inline bool IsAutomixerEntry(const std::string& name)
{
    return name != "InitHatch" && name != "MoveHatch" && name != "ResizeHatch" && name != "SetWindow";
}

} // namespace tq_tamsel_test
