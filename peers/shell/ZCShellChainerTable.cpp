// ZCShellChainer and its process table: the chain handed to the table filler after every change,
// the process-memory request, the meters and the table's description.
#include "peers/shell/ZCShellChainer.h"

#include "peers/shell/lv2/ShellLV2Window.h"

#include "peers/shell/ZCShellRegistry.h"
#include "peers/shell/process/ShellChainProcessor.h"
#include "peers/shell/process/ShellProcessPaths.h"

#include "pluginapi/ZSChainerMeterEntry.h"

#include <cstring>

namespace
{

constexpr uint32_t Code(const char (&t)[5])
{
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) |
           (uint32_t(uint8_t(t[2])) << 8) | uint32_t(uint8_t(t[3]));
}

} // namespace

ZCShellChainer::ZCShellChainer(uint32_t subtype) : m_Subtype(subtype)
{
    ZCShellRegistry::Get().Add(this);
}

ZCShellChainer::~ZCShellChainer()
{
    // The windows go before the plug-ins they show, the children before the host memory they were
    // allocated through.
    m_Windows.clear();
    m_Processor.reset();
    m_HostMemory.reset();
    ZCShellRegistry::Get().Remove(this);
}

void ZCShellChainer::StartProcessing()
{
    // LV2 plug-ins are made again (at the rate the host gives now) with the state they run with.
    if (m_Processor && m_Processor->IsStarted())
        for (int s = 0; s < kSlots; ++s)
            if (Slot(s).plugIn && Slot(s).plugIn->lv2 && Slot(s).plugIn->lv2->hasState)
            {
                const std::string state = m_Processor->SaveState(uint64_t(Slot(s).childKey));
                if (!state.empty())
                    Edit(s).lv2State = state;
            }
    m_Processor.reset();
    m_HostMemory.reset();
    if (!m_Host)
        return;
    m_HostMemory.reset(new ShellHostMemory(m_Host, m_HostReference));
    m_Processor.reset(new ShellChainProcessor(*m_HostMemory, ShellProcessPaths::ChainerModule(),
                                              ShellProcessPaths::TestDSP()));
}

ShellChainDescription ZCShellChainer::Describe() const
{
    ShellChainDescription chain;
    chain.layout = m_Subtype == Code("TQCM")   ? ShellChainDescription::kMono
                   : m_Subtype == Code("TQCX") ? ShellChainDescription::kMonoToStereo
                   : m_Subtype == Code("TQDM") ? ShellChainDescription::kDummy
                                               : ShellChainDescription::kStereo;
    for (int s = 0; s < kSlots; ++s)
    {
        const ZSShellSlot& slot = Slot(s);
        ShellSlotDescription& d = chain.slots[s];
        if (!slot.populated)
            continue;
        // A plug-in that is not installed or cannot process stays out of the table.
        d.plugIn = slot.Enabled() ? slot.plugIn : nullptr;
        d.instance = uint64_t(slot.childKey);
        d.values = slot.values;
        d.enabled = slot.Enabled();
        d.bypassed = slot.bypass;
        d.sideChain = slot.sideChain;
        d.state = slot.lv2State;
    }
    chain.inputGain = float(m_InputGain);
    chain.outputGain = float(m_OutputGain);
    chain.rackMute = m_RackMute;
    chain.outputMute = m_OutputMute;
    chain.rackBypass = m_RackBypass;
    for (int c = 0; c < ShellChainDescription::kMaxChannels; ++c)
    {
        if (m_InputsOffset[c] >= 0)
            chain.inputs[c] = m_InputsOffset[c];
        if (m_OutputsOffset[c] >= 0)
            chain.outputs[c] = m_OutputsOffset[c];
        if (m_SideChainOffset[c] >= 0)
            chain.sideChains[c] = m_SideChainOffset[c];
        chain.inputConnected[c] = m_InputConnected;
    }
    chain.numSideChains = m_NumSideChains;
    if (m_InternalOffset >= 0)
        chain.internal = m_InternalOffset;
    chain.delay = m_Delay;
    chain.sampleRate = m_SampleRate;
    return chain;
}

void ZCShellChainer::Refill()
{
    ++m_Refills;
    if (m_Processor && m_Processor->IsStarted())
        m_LastTableResult = m_Processor->Apply(Describe());
    // The editor and the plug-in windows follow what their slots hold now.
    UpdateViewHeight();
    DropStaleWindows();
}

int ZCShellChainer::ChangeSampleRate(int sampleRate)
{
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate)
        return -50;
    if (sampleRate == m_SampleRate)
        return 0;
    m_SampleRate = sampleRate;
    Refill(); // every slot's coefficients designed again for the new rate
    return m_LastTableResult;
}

void ZCShellChainer::ControlChanged(int slot, int index)
{
    const ZSShellSlot& s = Slot(slot);
    if (m_Processor && m_Processor->IsStarted() && s.Enabled() && index >= 0 &&
        size_t(index) < s.values.size())
        m_LastTableResult =
            m_Processor->SetControlValue(uint64_t(s.childKey), index, s.values[size_t(index)]);
}

int ZCShellChainer::FillProcessMemoryRequest(void* request)
{
    if (!m_Processor)
        return 0;
    m_Processor->FillProcessMemoryRequest(*static_cast<ZSProcessMemoryRequest*>(request));
    return 0;
}

int ZCShellChainer::SetExternalBuffers(void*, long)
{
    // The host has allocated the chainer's memory: the first table goes in.
    if (!m_Processor || m_Processor->IsStarted())
        return 0;
    m_LastTableResult = m_Processor->Start(Describe());
    return m_LastTableResult;
}

void ZCShellChainer::ReadMeters(void* entries)
{
    float peaks[ShellChainProcessor::kMeterEntries] = {};
    if (m_Processor && m_Processor->IsStarted())
        m_Processor->ReadMeterPeaks(peaks);
    ZSChainerMeterEntry* meters = static_cast<ZSChainerMeterEntry*>(entries);
    for (int i = 0; i < kChainerMeterEntryCount; ++i)
    {
        meters[i].fLevel = peaks[i];
        meters[i].fFlag = false;
    }
}

std::string ZCShellChainer::DumpTable() const
{
    if (!m_Processor || !m_Processor->IsStarted())
        return "table none (" + std::to_string(m_LastTableResult) + ")\n";
    return "table " + std::string(m_Processor->ActiveTable() == 0 ? "A" : "B") + " latency " +
           std::to_string(m_Processor->ActiveLatency()) + " delay-stage " +
           std::to_string(m_Processor->DelayStage()) + " result " + std::to_string(m_LastTableResult) + "\n" +
           m_Processor->DescribeActiveTable();
}
