// Making, driving and taking apart a native connection.
#include "audio/native/ZCTQNativeAudioConnection.h"

#include "audio/blocks/ZCSimpleAudioChain.h"
#include "audio/chain/ZCZefraProcChainElemBase.h"
#include "audio/errands/ZCErrandManager.h"
#include "audio/native/ZCTQAudioSink.h"
#include "audio/native/ZCTQAudioSource.h"
#include "audio/native/ZCTQNativeAudioDevice.h"
#include "audio/native/ZCTQNativeAudioProcessErrand.h"

// Builds a sink, a chain and an errand on the device's worker pool for one connection. This
// constructor leaves the chain without a source, for SetSource or SetInputSource to supply; the
// other one wires in device inputs, an optional side chain and an element. Both queue the errand
// last and hand what they made to DeleteParts when a step throws. Enable and Disable play and stop
// the chain, while the errand stays queued until DeleteParts.
ZCTQNativeAudioConnection::ZCTQNativeAudioConnection(ZCTQNativeAudioDevice* device,
                                                     const std::vector<int>& inputs,
                                                     const std::vector<int>& outputs,
                                                     const std::vector<int>& sideChain)
    : ZCTQAudioConnection(device, inputs, outputs, sideChain), m_NativeDevice(device), m_InputSource(nullptr),
      m_Sink(nullptr), m_Chain(nullptr), m_SideChainSource(nullptr), m_Errand(nullptr), m_Element(nullptr),
      m_SideChainInstalled(false)
{
    try
    {
        m_Sink = new ZCTQAudioSink(device, m_OutputChannels);
        m_Chain = new ZCSimpleAudioChain();
        m_Chain->SetSink(m_Sink, false);
        QueueErrand();
    }
    catch (...)
    {
        // A constructor that throws never gets its destructor run, so the parts must go here.
        DeleteParts();
        throw;
    }
}

ZCTQNativeAudioConnection::ZCTQNativeAudioConnection(ZCTQNativeAudioDevice* device,
                                                     ZCZefraProcChainElemBase* element,
                                                     const std::vector<int>& inputs,
                                                     const std::vector<int>& outputs,
                                                     const std::vector<int>& sideChain)
    : ZCTQAudioConnection(device, inputs, outputs, sideChain), m_NativeDevice(device), m_InputSource(nullptr),
      m_Sink(nullptr), m_Chain(nullptr), m_SideChainSource(nullptr), m_Errand(nullptr), m_Element(element),
      m_SideChainInstalled(false)
{
    try
    {
        m_InputSource = new ZCTQAudioSource(device, m_InputChannels);
        // A side chain list that starts with a negative channel counts as no side chain.
        if (!m_SideChainChannels.empty() && m_SideChainChannels.front() >= 0 && element != nullptr)
        {
            m_SideChainSource = new ZCTQAudioSource(device, m_SideChainChannels);
            const int frames = device != nullptr ? device->CurrentBufferSize() : 0;
            if (element->SideChainElementSource(m_SideChainSource, frames,
                                                static_cast<int>(m_SideChainChannels.size())) != 0)
            {
                throw -1;
            }
            // Set only once the element has accepted the source, so DeleteParts does not clear a
            // side chain that was refused.
            m_SideChainInstalled = true;
        }
        m_Sink = new ZCTQAudioSink(device, m_OutputChannels);
        m_Chain = new ZCSimpleAudioChain();
        m_Chain->SetSink(m_Sink, false);
        m_Chain->SetSource(m_InputSource, true);
        if (element != nullptr)
            m_Chain->AddChainElement(element, true);
        // Last, because a worker may start a pass as soon as the errand is queued, and the chain
        // must be complete by then.
        QueueErrand();
    }
    catch (...)
    {
        DeleteParts();
        throw;
    }
}

ZCTQNativeAudioConnection::~ZCTQNativeAudioConnection()
{
    DeleteParts();
}

void ZCTQNativeAudioConnection::QueueErrand()
{
    // Stored in the member before it is queued, so that DeleteParts frees it when there is no pool
    // or AddErrand fails.
    m_Errand = new ZCTQNativeAudioProcessErrand(this);
    ZCErrandManager* workers = m_NativeDevice != nullptr ? m_NativeDevice->ErrandManager() : nullptr;
    if (workers == nullptr || workers->AddErrand(m_Errand, -1) != 0)
        throw -1;
}

void ZCTQNativeAudioConnection::DeleteParts()
{
    // First out of the worker's queue: no pass reaches the chain from here on.
    delete m_Errand;
    m_Errand = nullptr;
    // The element lets go of the side chain source before that source is deleted below.
    if (m_SideChainInstalled && m_Element != nullptr)
        m_Element->SideChainElementSource(nullptr, 0, 0);
    m_SideChainInstalled = false;
    if (m_Chain != nullptr)
    {
        // The chain deletes the sink and its current source; an input source that another source
        // replaced is still ours.
        const bool sourceInChain = m_Chain->GetSource() == m_InputSource;
        m_Chain->Stop();
        delete m_Chain;
        m_Chain = nullptr;
        if (!sourceInChain)
            delete m_InputSource;
    }
    else
    {
        // No chain was made, so nothing else has taken over the source or the sink.
        delete m_InputSource;
        delete m_Sink;
    }
    m_InputSource = nullptr;
    m_Sink = nullptr;
    delete m_SideChainSource;
    m_SideChainSource = nullptr;
}

int ZCTQNativeAudioConnection::Enable()
{
    // Remembered for SetInputSource, which plays the chain again only while the connection is
    // enabled.
    m_Enabled = true;
    if (m_Chain != nullptr)
        m_Chain->Play();
    return 0;
}

int ZCTQNativeAudioConnection::Disable()
{
    m_Enabled = false;
    if (m_Chain != nullptr)
        m_Chain->Stop();
    return 0;
}

int ZCTQNativeAudioConnection::SetMonitor(bool monitor)
{
    if (monitor != m_Monitor)
        m_Monitor = monitor;
    return 0;
}

ZCSampleSink* ZCTQNativeAudioConnection::Sink()
{
    return m_Sink;
}

int ZCTQNativeAudioConnection::SetSource(ZCInputSampleSource* source)
{
    if (m_Chain == nullptr)
        return -1;
    // m_InputSource keeps its value, so SetInputSource can put the device inputs back later.
    return m_Chain->SetSource(source, true);
}

int ZCTQNativeAudioConnection::SetInputSource()
{
    if (m_Chain == nullptr)
        return -1;
    // Null after the constructor without an element; made on first use, then used again by later
    // calls.
    if (m_InputSource == nullptr)
        m_InputSource = new ZCTQAudioSource(m_NativeDevice, m_InputChannels);
    const int result = m_Chain->SetSource(m_InputSource, true);
    if (m_Enabled)
        m_Chain->Play();
    return result;
}
