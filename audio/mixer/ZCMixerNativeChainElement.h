// ZCMixerNativeChainElement: the one chain element of the engine's live audio path. It runs every
// process unit (the racks' chainer processes, the automixer's process) on the mix matrix's
// descriptors of the current block, in its processing groups, group after group; the units of one
// group run on the audio thread and, as their cost pays for it, in parallel on the group's
// real-time workers. The audio thread takes no lock that a control thread holds: units added,
// removed, enabled or disabled reach it at the next block.
#pragma once

#include "audio/blocks/ZCChainElement.h"
#include "foundation/threads/sync/ThreadMutexInited.h"
#include "process/api/ZPProcessAPI.h"

struct ZCNativeProcessMemoryAndFuncPtrs;
struct ZSProcessingGroup;

class ZCMixerNativeChainElement : public ZCChainElement
{
public:
    // Groups 0 to groupCount-1, their workers constrained for blockSize frames at samplingRate.
    ZCMixerNativeChainElement(unsigned int blockSize, unsigned int groupCount, unsigned int samplingRate);
    // Deletes every group (each stops its workers).
    ~ZCMixerNativeChainElement() override;

    // Pulls the mixer source into the matrix chunk, then processes the block on its descriptors.
    // 0 without a source; the source's error when it fails.
    int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info) override;

    virtual void PreProcess();
    virtual void PostProcess();
    virtual void CallProcessFunc(ZPAPI_1::ZefraSoundBuf* inputs, ZPAPI_1::ZefraSoundBuf* outputs, int count);
    // Runs the groups in index order.
    virtual void CallProcessFunc(ZPAPI_1::ZefraSoundBuf* table, int count);
    virtual int GetSamplesCount() const;
    virtual void SetSamplesCount(int samples);
    // Under the chain-element mutex (control threads only); units change between blocks. Enable and Disable
    // return 0 (nothing happens for a unit the group does not hold); AddProcessUnit 0, -17 when
    // the group holds the unit already, -9 for no such group; RemoveProcessUnit 0 or -9.
    virtual int Enable(ZCNativeProcessMemoryAndFuncPtrs* unit, int group);
    virtual int Disable(ZCNativeProcessMemoryAndFuncPtrs* unit, int group);
    virtual int AddProcessUnit(ZCNativeProcessMemoryAndFuncPtrs* unit, int group);
    virtual int RemoveProcessUnit(ZCNativeProcessMemoryAndFuncPtrs* unit, int group);
    // The sum of the workers' usage of every group.
    virtual int CPUUsage();

    unsigned int GroupCount() const { return m_GroupCount; }
    ZSProcessingGroup* Group(unsigned int index) const
    {
        return index < m_GroupCount ? m_Groups[index] : nullptr;
    }
    const ZPAPI_1::sNativeShellInfo& ShellInfo() const { return m_ShellInfo; }
    // Off: the units of each group run one after another on the audio thread (the workers idle).
    // Set before streaming.
    void SetUseThreads(bool useThreads) { m_UseThreads = useThreads; }

private:
    ZSProcessingGroup* GroupOfIndex(int group) const;
    int SetEnabled(ZCNativeProcessMemoryAndFuncPtrs* unit, int group, bool enabled);

    ZSProcessingGroup** m_Groups;
    unsigned int m_GroupCount;
    ZPAPI_1::sNativeShellInfo m_ShellInfo;
    ZPAPI_1::ZefraSoundBuf* m_CurrentTable;
    bool m_UseThreads;
    zxZefraV9_7::zxThread::ThreadMutexInited m_Mutex;
};
