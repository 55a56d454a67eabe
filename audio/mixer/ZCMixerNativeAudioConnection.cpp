// Making and driving the mixer connection.
#include "audio/mixer/ZCMixerNativeAudioConnection.h"

#include "audio/blocks/ZCSimpleAudioChain.h"
#include "audio/errands/ZCErrandManager.h"
#include "audio/mixer/ZCMixerAudioSink.h"
#include "audio/mixer/ZCMixerAudioSource.h"
#include "audio/mixer/ZCMixerNativeAudioProcessErrand.h"
#include "audio/mixer/ZCMixerNativeChainElement.h"
#include "audio/mixer/ZCNativeProcessMemoryAndFuncPtrs.h"
#include "audio/native/ZCTQNativeAudioDevice.h"
#include "engineshared/mixmatrix/MemoryManager.h"

namespace
{

// The cast checks nothing: the caller must have passed exactly a ZCNativeProcessMemoryAndFuncPtrs
// pointer, not one to a base or another type.
ZCNativeProcessMemoryAndFuncPtrs* UnitOf(void const* unit)
{
    return static_cast<ZCNativeProcessMemoryAndFuncPtrs*>(const_cast<void*>(unit));
}

} // namespace

// The dynamic_cast leaves m_ChainElement null for any other kind of element; the chain then has
// just source and sink, and the unit calls below return -1.
ZCMixerNativeAudioConnection::ZCMixerNativeAudioConnection(ZCTQNativeAudioDevice* device,
                                                           ZCChainElement* chainElement,
                                                           unsigned firstMatrixInput, unsigned inputCount,
                                                           unsigned firstMatrixOutput, unsigned outputCount,
                                                           MixMatrix::MemoryManager* matrix)
    : ZCTQAudioConnection(device), m_Source(nullptr), m_Sink(nullptr),
      m_ChainElement(dynamic_cast<ZCMixerNativeChainElement*>(chainElement)), m_Chain(nullptr),
      m_Errand(nullptr)
{
    ZCMixerAudioSource* source = nullptr;
    try
    {
        m_Sink = new ZCMixerAudioSink(device, firstMatrixOutput, outputCount, matrix);
        m_Chain = new ZCSimpleAudioChain();
        m_Chain->SetSink(m_Sink, false);
        source = new ZCMixerAudioSource(device, firstMatrixInput, inputCount,
                                        matrix != nullptr ? &matrix->get_soundbuf_allocator() : nullptr);
        // Sink and source report a failed construction through IsValid, so it is turned into an
        // exception here to share the clean-up below.
        if (!m_Sink->IsValid() || !source->IsValid())
            throw -1;
        m_Chain->SetSource(source, true);
        m_Source = source;
        // From here the chain owns the source. Clearing the local pointer keeps the catch block
        // from deleting it a second time.
        source = nullptr;
        if (m_ChainElement != nullptr)
            m_Chain->AddChainElement(m_ChainElement, true);
        // The errand is queued only once the chain is complete, because a worker may pull the sink
        // as soon as AddErrand has taken it. Without a worker pool the construction fails.
        m_Errand = new ZCMixerNativeAudioProcessErrand(this);
        ZCErrandManager* workers = device != nullptr ? device->ErrandManager() : nullptr;
        if (workers == nullptr || workers->AddErrand(m_Errand, -1) != 0)
            throw -1;
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor throws, so the parts made so
        // far are deleted here. A source the chain has not taken yet is still held by the local
        // pointer alone.
        delete source;
        DeleteParts();
        throw;
    }
    Enable();
}

ZCMixerNativeAudioConnection::~ZCMixerNativeAudioConnection()
{
    DeleteParts();
}

void ZCMixerNativeAudioConnection::DeleteParts()
{
    // Deleting the errand takes it out of the workers' queue, so no pass can pull the sink while
    // the chain is being torn down.
    delete m_Errand;
    m_Errand = nullptr;
    if (m_Chain != nullptr)
    {
        m_Chain->Stop();
        delete m_Chain; // the sink and the source with it, never the chain element
    }
    else
    {
        // Without a chain nothing else owns the sink; this happens when creating the chain threw.
        delete m_Sink;
    }
    m_Chain = nullptr;
    m_Sink = nullptr;
    m_Source = nullptr;
}

int ZCMixerNativeAudioConnection::Enable()
{
    m_Enabled = true;
    return 0;
}

int ZCMixerNativeAudioConnection::Disable()
{
    // The errand tests the flag at the start of a pass, so a pass already past that test still
    // finishes its block after this returns.
    m_Enabled = false;
    return 0;
}

int ZCMixerNativeAudioConnection::SetMonitor(bool monitor)
{
    if (monitor != m_Monitor)
        m_Monitor = monitor;
    return 0;
}

__attribute__((hot)) ZCSampleSink* ZCMixerNativeAudioConnection::Sink()
{
    return m_Sink;
}

int ZCMixerNativeAudioConnection::Enable(void const* unit, int group)
{
    return m_ChainElement != nullptr ? m_ChainElement->Enable(UnitOf(unit), group) : -1;
}

int ZCMixerNativeAudioConnection::Disable(void const* unit, int group)
{
    return m_ChainElement != nullptr ? m_ChainElement->Disable(UnitOf(unit), group) : -1;
}

int ZCMixerNativeAudioConnection::AddProcessUnit(void const* unit, int group)
{
    return m_ChainElement != nullptr ? m_ChainElement->AddProcessUnit(UnitOf(unit), group) : -1;
}

int ZCMixerNativeAudioConnection::RemoveProcessUnit(void const* unit, int group)
{
    return m_ChainElement != nullptr ? m_ChainElement->RemoveProcessUnit(UnitOf(unit), group) : -1;
}

int ZCMixerNativeAudioConnection::AddInputChannel(int channel)
{
    // The channel counts from 0 at the first device input; the source copies it in each pull while
    // its use count is above zero.
    return m_Source != nullptr ? m_Source->AddInputChannel(channel) : -1;
}

int ZCMixerNativeAudioConnection::RemoveInputChannel(int channel)
{
    return m_Source != nullptr ? m_Source->RemoveInputChannel(channel) : -1;
}

int ZCMixerNativeAudioConnection::AddOutputChannel(int channel)
{
    return m_Sink != nullptr ? m_Sink->AddOutputChannel(channel) : -1;
}

int ZCMixerNativeAudioConnection::RemoveOutputChannel(int channel)
{
    return m_Sink != nullptr ? m_Sink->RemoveOutputChannel(channel) : -1;
}
