#include "engine/core/rack/ZCTrelliqRack.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/memory/ZCStMemObj.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginCore.h"
#include "hosting/objects/CZefraPluginInfo.h"
#include "hosting/objects/CZefraPluginLoader.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <cstring>

using namespace zxZefraV9_7;

namespace
{
const char* const kRackSource = "engine/core/rack/ZCTrelliqRack";
const uint32_t kDummyChainerSubType = 0x5451444D; // 'TQDM'
} // namespace

ZCTrelliqRack::ZCTrelliqRack(ZCTrelliqCore* engine, int allocationIndex)
    : m_Tag(kTag), m_Engine(engine), m_RackIndex(-1), m_AccessId(-1), m_AllocationIndex(allocationIndex),
      m_Group(-1), m_Mode(4), m_InputChannel(-1), m_OutputChannel(-1), m_Chainer(nullptr), m_Loading(false)
{
    std::strcpy(m_Name, "Untitled");
    const CZefraPluginInfo* component = engine != nullptr ? engine->GetChainerInfo(4) : nullptr;
    if (component == nullptr)
        return;
    try
    {
        m_Chainer = new CZefraPlugin();
        if (LoadChainer(*component) != eNoErr)
            DestroyChainer();
    }
    catch (...)
    {
        DestroyChainer();
    }
}

ZTErr ZCTrelliqRack::LoadChainer(const CPluginInfoInterface& component)
{
    const double rate = m_Engine->GetCurrentSampleRate();
    const int sampleRate = rate != 0 ? static_cast<int>(rate) : 44100;
    const eOGLTextureMode textureMode = m_Engine->ShareContexts() ? eOGLTexturesShared : eOGLTexturesNotShared;
    m_Loading = true;
    ZTErr err = m_Chainer->Loader()->Load(component, this, sampleRate, textureMode);
    if (err == eNoErr)
        m_Chainer->Core()->SetPluginInfo(kSetPluginInfoType_LowMemorySystem.GetCode(),
                                         m_Engine->IsRunningOnHarlenConsole(), 0L);
    m_Loading = false;
    if (err != eNoErr)
    {
        m_Engine->LogString(3, "Loader()->Load() failed, Failed to load", kRackSource, __LINE__);
        ZCFixedString<63> code;
        code << "Load error " << err;
        m_Engine->LogString(3, code.c_str(), kRackSource, __LINE__);
    }
    return err;
}

void ZCTrelliqRack::DestroyChainer()
{
    delete m_Chainer;
    m_Chainer = nullptr;
}

ZCTrelliqRack::~ZCTrelliqRack()
{
    try
    {
        DestroyChainer();
    }
    catch (...)
    {
        if (m_Engine != nullptr)
            m_Engine->LogString(3, "Exception occured in destructor of ZCTrelliqRack class", kRackSource, __LINE__);
    }
    m_Tag = 0;
}

bool ZCTrelliqRack::IsDummyRack() const
{
    return m_Chainer != nullptr &&
           static_cast<uint32_t>(m_Chainer->Core()->GetZefraComponentInfo().m_ComponentSubType) == kDummyChainerSubType;
}

int ZCTrelliqRack::SetSelectedZpapis(const Utils::ZCStMemObj& list, bool rescan)
{
    if (m_Chainer == nullptr)
        return -1;
    m_Loading = true;
    const int err = m_Chainer->Loader()->SetSelectedZpapis(list, rescan);
    m_Loading = false;
    return err;
}

int ZCTrelliqRack::GetPluginsPathForZpapi(const Utils::ZCStMemObj& request, ZCFixedString<1023>& path)
{
    if (m_Chainer == nullptr)
        return -1;
    return m_Chainer->Loader()->GetPluginsPathForZpapi(request, path);
}

int ZCTrelliqRack::RescanPlugins()
{
    if (m_Chainer == nullptr)
        return -1;
    m_Loading = true;
    const int err = m_Chainer->Loader()->RescanPlugins();
    m_Loading = false;
    return err;
}

bool ZCTrelliqRack::IsMenuOpen()
{
    if (m_Chainer == nullptr)
        return false;
    int open = 0;
    if (m_Chainer->Core()->GetChainerInfo(kChainerQueryMenuOpen, &open) != eNoErr)
        return false;
    return open != 0;
}

int ZCTrelliqRack::HandleRackKeyEvent(const ZCTQ_KEYEVENT&)
{
    return -12001; // eZMEventNotHandled
}

int ZCTrelliqRack::DoIdle()
{
    return eNoErr;
}

void ZCTrelliqRack::NotifyChainerInfoChanged(unsigned int code, void* data)
{
    if (code == kChainerInfoNewZpapiList && data != nullptr)
        m_Engine->OnRackCmdNewZPAPIList(this, *static_cast<const Utils::ZCStMemObj*>(data));
}
