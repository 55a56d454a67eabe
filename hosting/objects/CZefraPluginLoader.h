// CZefraPluginLoader: the loader part of a plug-in object: creates the instance from its bundle,
// initialises it for native processing (host binding, process memory, process function) and unloads
// it; it owns the instance proxy, the GUI host and the process objects.
#pragma once

#include "hosting/callback/CPluginInterface.h"
#include "hosting/gui/ZCPluginGraphica.h"
#include "hosting/instances/ZCChainerInstanceProxy.h"
#include "hosting/objects/ProcessObjects.h"

namespace zxZefraV9_7
{

class CZefraPlugin;

class CZefraPluginLoader : public CPluginInterface::CLoader
{
public:
    explicit CZefraPluginLoader(CZefraPlugin* owner);
    // UnLoad, then frees the process objects.
    ~CZefraPluginLoader() override;
    CZefraPluginLoader(const CZefraPluginLoader&) = delete;
    CZefraPluginLoader& operator=(const CZefraPluginLoader&) = delete;

    // Stores the rate, then the other Load.
    int Load(const CPluginInfoInterface& component, CPluginInterface::CListener* listener, int sampleRate,
             eOGLTextureMode textureMode) override;
    // Create with the stored rate, then Init with the flag set.
    int Load(const CPluginInfoInterface& component, CPluginInterface::CListener* listener,
             eOGLTextureMode textureMode) override;
    int Create(const CPluginInfoInterface& component, CPluginInterface::CListener* listener, int sampleRate,
               eOGLTextureMode textureMode) override;
    int Init(const CPluginInfoInterface& component, bool flag) override;
    // Deletes the instance, drops the bundle and releases the process memory; always 0.
    int UnLoad() override;
    int MarkForDelete() override { return 0; }
    int GetUniqueID() override { return 0; }
    int GetDefaultSampleRate() override { return 44100; }
    CPluginInterface::ProcessObjects* GetProcessObjects() override { return &m_ProcessObjects; }
    int RescanPlugins() override;
    int SetSelectedZpapis(const Utils::ZCStMemObj& list, bool flag) override;
    int GetPluginsPathForZpapi(const Utils::ZCStMemObj& request, ZCFixedString<1023>& path) override;
    // Networked instances cannot be created here.
    bool CreateAGInstance(CZefraPluginInfo*) override { return false; }

    ZCChainerInstanceProxy& GetProxy() { return m_Proxy; }
    ZCPluginGraphica& GetGraphica() { return m_Graphica; }
    bool IsLoaded() const { return m_Loaded; }
    int GetSampleRate() const { return m_SampleRate; }

private:
    CPluginInterface::CListener* m_Listener = nullptr;
    [[maybe_unused]] CZefraPlugin* m_Owner; // kept for the layout
    ZCChainerInstanceProxy m_Proxy;
    ZCPluginGraphica m_Graphica;
    int m_SampleRate = 44100;
    CPluginInterface::ProcessObjects m_ProcessObjects;
    bool m_Loaded = false;
};

} // namespace zxZefraV9_7
