// The base connection: channel lists and two flags.
#include "audio/devices/ZCTQAudioConnection.h"

#include "audio/devices/ZCTQAudioDevice.h"

// Holds the channel lists and the enabled and monitor flags of one connection; both flags start
// false. The setters here just store and answer 0, so real work belongs in overrides. Ending a
// connection goes through the device, which takes it off its list and releases its reference.
ZCTQAudioConnection::ZCTQAudioConnection(ZCTQAudioDevice* device)
    : m_Device(device), m_Monitor(false), m_Enabled(false)
{
}

ZCTQAudioConnection::ZCTQAudioConnection(ZCTQAudioDevice* device, const std::vector<int>& inputs,
                                         const std::vector<int>& outputs, const std::vector<int>& sideChain)
    : m_Device(device), m_InputChannels(inputs), m_OutputChannels(outputs), m_SideChainChannels(sideChain),
      m_Monitor(false), m_Enabled(false)
{
}

ZCTQAudioConnection::~ZCTQAudioConnection() = default;

__attribute__((hot)) bool ZCTQAudioConnection::Enabled() const
{
    return m_Enabled;
}

int ZCTQAudioConnection::Enable()
{
    m_Enabled = true;
    return 0;
}

int ZCTQAudioConnection::Disable()
{
    m_Enabled = false;
    return 0;
}

bool ZCTQAudioConnection::Monitoring() const
{
    return m_Monitor;
}

int ZCTQAudioConnection::SetMonitor(bool monitor)
{
    m_Monitor = monitor;
    return 0;
}

void ZCTQAudioConnection::DestroyConnection()
{
    // The release may delete this object, so nothing may touch a member after either branch.
    if (m_Device != nullptr)
        m_Device->DestroyConnection(this);
    else
        Release();
}

ZCSampleSink* ZCTQAudioConnection::Sink()
{
    // The base has no sink, so callers must be ready for null.
    return nullptr;
}
