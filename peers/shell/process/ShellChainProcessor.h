// The chainer's processing: answers its process-memory request ('PmRq') and fills the process
// table that the chainer process module (MixerChainerProc) walks, from a chain description.
//
// The chainer's coefficient bank holds the chainer coefficient block, whose word 0 names the
// active table: external buffer 1 (table A, word 0 = 0) or 2 (table B, word 0 = 1). Each table
// buffer holds 100 entries of 68 bytes, eight wrapper state blocks and the rack meters' blocks.
// Every change fills the passive table, writes word 0 of the passive bank and executes it with a
// switch, so the audio thread walks the old table or the new one. Slot plug-ins and the gain and
// delay stages are children of the chainer's memory; a child leaving the chain is released only
// after the switch. Everything runs on the control side, one call at a time per processor; the
// audio side only walks tables.
#pragma once

#include "peers/shell/lv2/ShellLV2Instance.h"
#include "peers/shell/process/ShellChainDescription.h"
#include "peers/shell/process/ShellHostMemory.h"
#include "peers/shell/process/ShellProcessLibrary.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ShellChainProcessor
{
public:
    static constexpr int kMeterEntries = 12; // 8 slots, the rack inputs, the rack outputs
    static constexpr int32_t kCoefficientWords = 16;
    static constexpr int32_t kStateWords = 8;
    static constexpr int32_t kNumExterns = 3;

    enum Error
    {
        kOK = 0,
        kNotStarted = -1,
        kNoModule = -2,   // the chainer module or the delay routine did not load
        kHostMemory = -3, // the host refused a child or a header
        kNoInstance = -4, // SetControlValue for an instance not in the chain, or a bad control
    };

    // chainerModule: the nativeTrelliqChainer module; testDSP: the library of the delay routine.
    ShellChainProcessor(ShellHostMemory& host, std::string chainerModule, std::string testDSP);
    ~ShellChainProcessor(); // releases every child
    ShellChainProcessor(const ShellChainProcessor&) = delete;
    ShellChainProcessor& operator=(const ShellChainProcessor&) = delete;

    // 'sPTP' and 'sPFN': the process library and function the host binds, for every chainer
    // subtype (the dummy's table is empty).
    const std::string& ProcessLibraryPath() const { return m_ChainerModulePath; }
    static const char* ProcessFunctionName() { return "MixerChainerProc"; }

    // 'PmRq': the chainer's coefficient and state sizes and its three external buffers; the
    // allocation id is the one handed to the host memory.
    void FillProcessMemoryRequest(ZSProcessMemoryRequest& request);

    // After the host allocated the chainer's memory: loads the routines, allocates the stages and
    // fills the first table. A failure leaves nothing allocated.
    int Start(const ShellChainDescription& chain);
    bool IsStarted() const { return m_Started; }

    // Makes the chain the active one (children allocated, passive table filled, switch, children
    // that left released). On failure the active table stays as it was. A chain whose slots are
    // the ones applied last (a rack's offset, gain or mute changed) only fills the table; the very
    // chain applied last, with no slot's latency changed since, changes nothing and is not applied
    // again.
    int Apply(const ShellChainDescription& chain);

    // A control change of a slot instance in the chain: its child's passive bank and its switch.
    int SetControlValue(uint64_t instance, int control, float value);

    // An LV2 slot instance's state text, saved from the running plug-in; empty when it has none.
    std::string SaveState(uint64_t instance);
    // The latency an LV2 slot instance reports now (a descriptor's fixed one for the others); -1
    // when the instance is not in the chain.
    int SlotLatency(uint64_t instance) const;
    // The LV2 slot instances whose reported latency is not the one the active table was filled
    // with (to be filled again).
    std::vector<uint64_t> LatencyChanges() const;
    // The running LV2 run block of an instance (its address changes only when it is replaced); null
    // when there is none.
    const void* LV2Run(uint64_t instance) const;
    // The running LV2 instance of a slot instance; null for one that is not an LV2 slot running.
    const ShellLV2Instance* LV2Instance(uint64_t instance) const;

    // Get-selector 2: the peaks since the last read (slots, inputs 0 and 1, outputs 0 and 1),
    // cleared when read. An entry not in the active table reads 0.
    void ReadMeterPeaks(float peaks[kMeterEntries]);

    // The summed latency of the slots in the active table, and the delay stage's length.
    int ActiveLatency() const { return m_ActiveLatency; }
    int DelayStage() const { return m_DelayStage; }
    int ActiveTable() const { return m_ActiveTable; }
    // The active table as text, one line per entry ("input-gain", "slot 2 TGAN", "zero").
    std::string DescribeActiveTable() const;

private:
    struct Child;
    struct TableMeters;
    int FillTable(const ShellChainDescription& chain, int table, std::string& description,
                  TableMeters& meters, int& latency, int& delayStage, ZPAPI_1::BUFFER_HEADER*& stageWrites);
    // A new child's bank is written and switched at once (no table reaches it yet); a known child's
    // changed bank goes onto `writes`, to switch with the table.
    int EnsureChild(const ShellChainDescription& chain, const ShellSlotDescription& slot,
                    ZPAPI_1::BUFFER_HEADER*& writes, std::vector<Child*>& written);
    // Every slot that runs has its child, and every LV2 one its instance at the chain's rate and
    // channels with the slot's state: what EnsureChild would leave as it is.
    bool SlotsAsMade(const ShellChainDescription& chain) const;
    // An LV2 child's instance made, re-made at another rate or replaced by one with the slot's
    // state; false when it has none to run.
    bool EnsureLV2(const ShellChainDescription& chain, const ShellSlotDescription& slot, Child& child);
    int WriteChildBank(Child& child);
    // The bank write of a known child, added to `writes`.
    int QueueChildBank(Child& child, ZPAPI_1::BUFFER_HEADER*& writes);
    void ReleaseChild(Child& child);
    int AllocateStage(std::unique_ptr<Child>& stage, int32_t coefficientWords, int32_t stateWords,
                      const char* name);

    ShellHostMemory& m_Host;
    std::string m_ChainerModulePath;
    std::string m_TestDSPPath;
    std::shared_ptr<ShellProcessLibrary> m_ChainerModule;
    std::shared_ptr<ShellProcessLibrary> m_TestDSP;
    ZPAPI_1::ZTProcessFunc m_Wrapper = nullptr;
    ZPAPI_1::ZTProcessFunc m_Gain = nullptr;
    ZPAPI_1::ZTProcessFunc m_Meters = nullptr;
    ZPAPI_1::ZTProcessFunc m_Delay = nullptr;

    bool m_Started = false;
    int32_t m_SampleRate = 48000; // the rate of the last chain applied
    int m_ActiveTable = 0;
    int m_ActiveLatency = 0;
    int m_DelayStage = 0;
    std::string m_ActiveDescription;
    // The chain the active table was filled from, while its children's banks are what it made
    // them (null before the first apply, after a failed one and after a control change).
    std::unique_ptr<ShellChainDescription> m_Applied;
    std::unique_ptr<TableMeters> m_Meters2[2];
    std::unique_ptr<Child> m_InputStage, m_OutputStage, m_DelayChild;
    std::map<uint64_t, std::unique_ptr<Child>> m_Children;       // slot instances by identity
    std::vector<std::unique_ptr<Child>> m_Retired;               // released after the next switch
    std::vector<std::unique_ptr<ShellLV2Instance>> m_RetiredLV2; // replaced, freed after the switch
    char* m_TableBase[2] = {nullptr, nullptr};
    ZPAPI_1::sEXT_BUFF m_ExternRequests[kNumExterns];
};
