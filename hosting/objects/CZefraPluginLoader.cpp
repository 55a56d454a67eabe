// The loader part of a plug-in object.
#include "hosting/objects/CZefraPluginLoader.h"

#include "hosting/callback/ZCCallBackCommon.h"
#include "hosting/callback/ZCCallBackNativeProxy.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "hosting/objects/CZefraPluginInfo.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"

namespace zxZefraV9_7
{

CZefraPluginLoader::CZefraPluginLoader(CZefraPlugin* owner) : m_Owner(owner)
{
    // Create binds the callback proxy to this object by reference and UnLoad dereferences it, so
    // it has to exist before either can run.
    m_ProcessObjects.memory = new ZCProcessMemoryNative;
}

CZefraPluginLoader::~CZefraPluginLoader()
{
    // The instance goes first, while the callback object, memory and process function it was set
    // up with still exist.
    UnLoad();
    delete m_ProcessObjects.callback;
    delete m_ProcessObjects.memory;
    delete m_ProcessObjects.processFunction;
    m_ProcessObjects = CPluginInterface::ProcessObjects();
}

int CZefraPluginLoader::Load(const CPluginInfoInterface& component, CPluginInterface::CListener* listener,
                             int sampleRate, eOGLTextureMode textureMode)
{
    m_SampleRate = sampleRate;
    return Load(component, listener, textureMode);
}

int CZefraPluginLoader::Load(const CPluginInfoInterface& component, CPluginInterface::CListener* listener,
                             eOGLTextureMode textureMode)
{
    const int err = Create(component, listener, m_SampleRate, textureMode);
    if (err != 0)
        return err;
    return Init(component, true);
}

int CZefraPluginLoader::Create(const CPluginInfoInterface& component, CPluginInterface::CListener* listener,
                               int sampleRate, eOGLTextureMode textureMode)
{
    int err = 0;
    try
    {
        m_SampleRate = sampleRate;
        m_Listener = listener;
        // Only a CZefraPluginInfo carries the component description the proxy needs. Another kind
        // of description ends here with eMemNullPointer, after the rate and listener were stored
        // but before the callback object is replaced.
        const auto* info = dynamic_cast<const CZefraPluginInfo*>(&component);
        if (info == nullptr)
            return eMemNullPointer;
        delete m_ProcessObjects.callback;
        m_ProcessObjects.callback = new ZCCallBackNativeProxy(*m_ProcessObjects.memory, listener);
        m_ProcessObjects.callback->SetSampleRate(sampleRate);
        if ((err = m_Proxy.SetComponentInfo(info->GetInfo())) != 0)
            return err;
        if ((err = m_Proxy.LoadPluginDLL()) != 0)
            return err;
        // Set as soon as the library is in, before the graphics and the instance are made, so that
        // a failure in a later step still leaves UnLoad with work to do.
        m_Loaded = true;
        if ((err = m_Graphica.Init(&m_Proxy, textureMode == eOGLTexturesShared)) != 0)
            return err;
        m_Proxy.SetUseSharedContexts(textureMode == eOGLTexturesShared);
        // The outcome of CreateAlg is taken from the proxy's last error, not from the call itself.
        m_Proxy.CreateAlg();
        err = m_Proxy.GetLastErr();
    }
    catch (...)
    {
    }
    return err;
}

int CZefraPluginLoader::Init(const CPluginInfoInterface& component, bool flag)
{
    const auto* info = dynamic_cast<const CZefraPluginInfo*>(&component);
    if (info == nullptr)
        return eMemNullPointer;
    // The pointer is converted to ZCCallBackCommon* before it becomes an integer, so whoever turns
    // the integer back must use that same type; a cast straight from the derived type could give
    // another address.
    const long callback = reinterpret_cast<long>(static_cast<ZCCallBackCommon*>(m_ProcessObjects.callback));
    int err = 0;
    // There are three ways through. A native component gets process memory and a process function.
    // A networked one with the flag set depends on CreateAGInstance, which in this class returns
    // false, so Load, which passes true, ends with eGenericErr for it. A networked one without the
    // flag is bound to the callback but gets no process memory or function.
    if (!info->IsNetShellPlugin())
    {
        delete m_ProcessObjects.processFunction;
        m_ProcessObjects.processFunction = new ZCNativeProcessFunc;
        m_Proxy.InitAlgToHardware(&CommonCallBack, callback, m_SampleRate);
        if ((err = m_Proxy.GetLastErr()) != 0)
            return err;
        if ((err = m_ProcessObjects.memory->AllocateProcessMemoryForPlugin(m_Proxy)) != 0)
            return err;
        // Saved states can be copied only once the allocation above has succeeded, and this
        // happens before the instance is told that its initialisation is complete.
        m_ProcessObjects.memory->CopyStatesSaved();
        m_Proxy.InitComplete();
        if ((err = m_Proxy.InitNativeProcessFunc(*m_ProcessObjects.processFunction)) != 0)
            return err;
    }
    else if (flag)
    {
        if (!CreateAGInstance(const_cast<CZefraPluginInfo*>(info)))
        {
            m_Loaded = false;
            return eGenericErr;
        }
    }
    else
    {
        m_Proxy.InitAlgToHardware(&CommonCallBack, callback, m_SampleRate);
        if ((err = m_Proxy.GetLastErr()) != 0)
            return err;
        // A rate the instance refuses ends the initialisation with the instance's code.
        if (m_SampleRate != 44100 && (err = m_Proxy.ChangeSampleRate(m_SampleRate)) != 0)
            return err;
        m_Proxy.InitComplete();
    }
    // Both kinds of component finish here, and the code of UpdateAlg becomes the result of the
    // whole initialisation.
    if ((err = m_Proxy.InitAlg()) != 0)
        return err;
    return m_Proxy.UpdateAlg();
}

int CZefraPluginLoader::UnLoad()
{
    // This makes a repeated call harmless: the destructor calls UnLoad again after an explicit one
    // and gets 0 at once.
    if (!m_Loaded)
        return 0;
    // Asked of the proxy's own flag, which a recorded error does not hide.
    m_Proxy.DisposeAlg();
    // The library holds the instance's code, so it may go only after the instance has been
    // disposed.
    m_Proxy.UnloadPluginDLL();
    m_ProcessObjects.memory->DisposeProcessMemory();
    m_Loaded = false;
    return 0;
}

int CZefraPluginLoader::RescanPlugins()
{
    return m_Proxy.RescanPlugins();
}

int CZefraPluginLoader::SetSelectedZpapis(const Utils::ZCStMemObj& list, bool flag)
{
    return m_Proxy.SetSelectedZpapis(list, flag);
}

int CZefraPluginLoader::GetPluginsPathForZpapi(const Utils::ZCStMemObj& request, ZCFixedString<1023>& path)
{
    return m_Proxy.GetPluginsPathForZpapi(request, path);
}

} // namespace zxZefraV9_7
