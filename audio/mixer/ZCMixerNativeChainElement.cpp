// The processing groups of the live audio path.
#include "audio/mixer/ZCMixerNativeChainElement.h"

#include "audio/errands/ZCErrandManager.h"
#include "audio/mixer/ZSProcessingGroup.h"
#include "foundation/threads/sync/ZCStMutexLock.h"

using zxZefraV9_7::zxThread::ZCStMutexLock;

// The groups get the addresses of m_ShellInfo and m_CurrentTable, not their values, so a new block
// size or table reaches them without a call. This object must therefore outlive its groups and
// stay at one address.
ZCMixerNativeChainElement::ZCMixerNativeChainElement(unsigned int blockSize, unsigned int groupCount,
                                                     unsigned int samplingRate)
    : m_Groups(nullptr), m_GroupCount(0), m_CurrentTable(nullptr), m_UseThreads(true)
{
    m_Mutex.init();
    m_ShellInfo.fBlockSize = static_cast<int32_t>(blockSize);
    m_ShellInfo.fWords1To2[0] = m_ShellInfo.fWords1To2[1] = 0;
    m_ShellInfo.fWords8To9[0] = m_ShellInfo.fWords8To9[1] = 0;
    m_ShellInfo.fSideChainChannels = 0;
    m_ShellInfo.fMIDIEvents = nullptr;
    m_ShellInfo.fNumMIDIEvents = 0;
    m_Groups = new ZSProcessingGroup*[groupCount > 0 ? groupCount : 1]();
    try
    {
        // m_GroupCount rises only after a group is built, so if the third one throws it is 2 and
        // the catch block deletes exactly groups 0 and 1.
        for (; m_GroupCount < groupCount; ++m_GroupCount)
            m_Groups[m_GroupCount] = new ZSProcessingGroup(int(m_GroupCount), &m_ShellInfo, &m_CurrentTable,
                                                           blockSize, samplingRate);
    }
    catch (...)
    {
        for (unsigned int g = 0; g < m_GroupCount; ++g)
            delete m_Groups[g];
        delete[] m_Groups;
        throw;
    }
}

ZCMixerNativeChainElement::~ZCMixerNativeChainElement()
{
    for (unsigned int g = 0; g < m_GroupCount; ++g)
        delete m_Groups[g];
    delete[] m_Groups;
}

__attribute__((hot)) int ZCMixerNativeChainElement::GetSampleData(ZUSampleChunk<float*>& chunk,
                                                                  ZSStreamInfo& info)
{
    if (m_Source == nullptr)
        return 0;
    // The source must fill the matrix inputs before any unit reads them. When it fails, no unit
    // runs for this block and the error goes back to the sink's pull.
    const int error = m_Source->GetSampleData(chunk, info);
    if (error != 0)
        return error;
    m_CurrentTable = chunk.Descriptors();
    PreProcess();
    CallProcessFunc(m_CurrentTable, 0);
    PostProcess();
    return 0;
}

void ZCMixerNativeChainElement::PreProcess() {}

void ZCMixerNativeChainElement::PostProcess() {}

// Does nothing here: GetSampleData calls the overload with one table, on which the units both read
// and write.
void ZCMixerNativeChainElement::CallProcessFunc(ZPAPI_1::ZefraSoundBuf*, ZPAPI_1::ZefraSoundBuf*, int) {}

__attribute__((hot)) void ZCMixerNativeChainElement::CallProcessFunc(ZPAPI_1::ZefraSoundBuf* table, int)
{
    // No lock: each group runs the unit list the control side published last.
    m_CurrentTable = table;
    // The order matters: a unit in group 1 can use what group 0 wrote into the table in the same
    // block.
    for (unsigned int g = 0; g < m_GroupCount; ++g)
        m_Groups[g]->RunBlock(m_UseThreads);
}

int ZCMixerNativeChainElement::GetSamplesCount() const
{
    return m_ShellInfo.fBlockSize;
}

void ZCMixerNativeChainElement::SetSamplesCount(int samples)
{
    // Units read this value at each call, so changing it in the middle of a block would give the
    // units of that block different lengths.
    m_ShellInfo.fBlockSize = samples;
}

ZSProcessingGroup* ZCMixerNativeChainElement::GroupOfIndex(int group) const
{
    // Compares the group's own index field; a number that no group has, such as a negative one,
    // gives null.
    for (unsigned int g = 0; g < m_GroupCount; ++g)
        if (m_Groups[g]->index == group)
            return m_Groups[g];
    return nullptr;
}

int ZCMixerNativeChainElement::SetEnabled(ZCNativeProcessMemoryAndFuncPtrs* unit, int group, bool enabled)
{
    ZCStMutexLock lock(m_Mutex);
    // An unknown group is ignored just like an unknown unit, and the caller still gets 0.
    if (ZSProcessingGroup* g = GroupOfIndex(group))
        g->SetEnabled(unit, enabled);
    return 0;
}

int ZCMixerNativeChainElement::Enable(ZCNativeProcessMemoryAndFuncPtrs* unit, int group)
{
    return SetEnabled(unit, group, true);
}

int ZCMixerNativeChainElement::Disable(ZCNativeProcessMemoryAndFuncPtrs* unit, int group)
{
    return SetEnabled(unit, group, false);
}

int ZCMixerNativeChainElement::AddProcessUnit(ZCNativeProcessMemoryAndFuncPtrs* unit, int group)
{
    ZCStMutexLock lock(m_Mutex);
    // Only the named group is searched, so a unit that is already in another group is not refused
    // here.
    for (unsigned int g = 0; g < m_GroupCount; ++g)
        if (m_Groups[g]->index == group && m_Groups[g]->Find(unit) != nullptr)
            return -17;
    ZSProcessingGroup* g = GroupOfIndex(group);
    if (g == nullptr)
        return -9;
    // Callers get error codes only: an exception while adding, such as a failed allocation,
    // becomes -1.
    try
    {
        return g->AddProcess(unit) == 0 ? 0 : -1;
    }
    catch (...)
    {
        return -1;
    }
}

int ZCMixerNativeChainElement::RemoveProcessUnit(ZCNativeProcessMemoryAndFuncPtrs* unit, int group)
{
    ZCStMutexLock lock(m_Mutex);
    for (unsigned int g = 0; g < m_GroupCount; ++g)
        if (m_Groups[g]->index == group && m_Groups[g]->RemoveProcess(unit) == 0)
            return 0;
    // Reached both for an unknown group and for a unit the group does not hold.
    return -9;
}

int ZCMixerNativeChainElement::CPUUsage()
{
    int usage = 0;
    // The group array does not change after construction, so it is walked without the mutex.
    // Groups at 30 and 45 give 75.
    for (unsigned int g = 0; g < m_GroupCount; ++g)
        usage += m_Groups[g]->workers->CPUUsageForAllThreads();
    return usage;
}
