// ZCProcessMemoryBackEnd: the process memory of one natively processed unit (two coefficient banks,
// states, saved states, external buffers) and its child units, switched between control and audio
// side without a lock and without ever making the audio side wait.
#pragma once

#include "foundation/memory/ZCStMemObj.h"
#include "pluginapi/ZSProcessMemoryAllocationResult.h"
#include "pluginapi/ZSProcessMemoryRequest.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{

class ZCProcessMemoryBackEnd
{
public:
    typedef std::vector<ZCProcessMemoryBackEnd*> ChildVec;

    ZCProcessMemoryBackEnd();
    virtual ~ZCProcessMemoryBackEnd();
    ZCProcessMemoryBackEnd(const ZCProcessMemoryBackEnd&) = delete;
    ZCProcessMemoryBackEnd& operator=(const ZCProcessMemoryBackEnd&) = delete;

    // A new unit of the same kind, for a child.
    virtual ZCProcessMemoryBackEnd* NewZCProcessMemoryObj();
    virtual void CopyStatesSavedSelf();
    // Marks the unit and its active children for the headers of the chain that need a switch.
    virtual bool MarkIfSwitchNeeded(ZPAPI_1::BUFFER_HEADER* chain);

    // ---- control side --------------------------------------------------------------------------
    void SetProcessMemoryRequest(const ZSProcessMemoryRequest& request);
    // 0, or -1 when the block cannot be laid out.
    int AllocateProcessMemory();
    void DisposeProcessMemory();
    // 0 also for allocation id 0 (nothing done) and for an id already present (its result copied);
    // -1 when the new child cannot allocate.
    int AllocateProcessMemoryForChild(ZSProcessMemoryRequest* request,
                                      ZSProcessMemoryAllocationResult* result);
    // 0 in every case; the child is freed only after no process call can still reach it.
    int DeallocateProcessMemoryForChild(long allocationID);

    void ExecuteDontSwitchCoefs(ZPAPI_1::BUFFER_HEADER* chain);
    void ExecuteAndSwitchCoefs(ZPAPI_1::BUFFER_HEADER* chain);
    void ExecuteDontSwitchCoefsForChild(long allocationID, ZPAPI_1::BUFFER_HEADER* chain);
    void ExecuteAndSwitchCoefsForChild(long allocationID, ZPAPI_1::BUFFER_HEADER* chain);

    void MarkForSwitch();
    bool MarkIfSwitchNeededForSingleBuffer(ZPAPI_1::BUFFER_HEADER* header);
    bool IsSwitchNeededForSingleBuffer(const ZPAPI_1::BUFFER_HEADER* header) const;

    void SetAlignments(unsigned long blockAlignment, unsigned long externalAlignment);
    void SetStatesDoubleBuffering(bool doubleBuffered);
    // An outside flag that IsProcessRunning reports instead of the unit's own in-flight count.
    void SetProcessRunningPtr(bool volatile* running);

    ZCProcessMemoryBackEnd* FindChildByAllocationID(long allocationID) const;

    const ZSProcessMemoryRequest& GetProcessMemoryRequest() const { return m_Request; }
    const ZSProcessMemoryAllocationResult& GetProcessMemoryAllocationResult() const { return m_Result; }
    const std::vector<ZPAPI_1::sEXT_BUFF>& GetExternalRequests() const { return m_ExternalRequests; }
    unsigned long GetAllocatedSize() const { return m_Block.GetPtrSize(); }
    bool IsProcessRunning() const;
    char* GetPassiveCoefsPtr() const;
    const ChildVec& GetActiveChildrenVec() const;
    const ChildVec& GetPassiveChildrenVec() const;
    int GetActiveBankIndex() const { return m_Bank->load(); }

    // ---- audio side ----------------------------------------------------------------------------
    // Starts a process call: counts it and takes the active bank and child list it will use. A
    // child runs only inside its parent's call, so the parent's count is the children's too and
    // nothing of theirs is touched here.
    void PreProcess();
    // The bank taken at the start of the current call (outside a call, and for a child: the active
    // bank).
    char* GetActiveCoefsPtr() const;
    char* GetStatesPtr() const { return m_Result.fStates; }
    // The saved states, all of them from the next call on kept for this reader.
    char* GetReadStatesPtr() const;
    ZPAPI_1::ExternStruct* GetExternsPtr(unsigned long index) const;
    // The child list taken at the start of the current call.
    const ChildVec& GetCallChildrenVec() const { return m_Children[m_CallChildren]; }
    // Asks for the lines of this object that a call touches without waiting for them (PreProcess
    // does it for the children, whose list may change outside a call).
    void PrefetchSelf() const;
    // Asks for what a call reads first, a level at a time, each level's addresses read from lines
    // the level before asked for (so a unit or so apart): 0, the first lines of the active bank,
    // the states and the extern table; 1, the first lines of the external buffers.
    void PrefetchCallData(int level) const;
    // Ends the call: copies the saved states, its own and, once a reader was given any of theirs, the
    // children's (of the list taken at the start). Takes no switch: the control side makes those
    // itself.
    void PostProcess();
    // Every state word into the saved states, of the unit and its active children.
    void CopyStatesSaved();
    // The span of state words [first, end) that readers have been given; empty when first >= end.
    long SavedStatesFirstWord() const { return m_SavedFirst.load(std::memory_order_relaxed); }
    long SavedStatesEndWord() const { return m_SavedEnd.load(std::memory_order_relaxed); }

    // ---- switching (control side) ----------------------------------------------------------------
    void SwitchCoefs();
    void RecursiveSwitchCoefs();
    void SwitchChildren();
    void CopyCoefsActiveToPassive();
    void CopyChildrenActiveToPassive();
    void WaitForChildrenSwitch();

protected:
    // The target of a header in this unit's memory, or null (unknown space, external index outside
    // the table, or a range past the end of its region).
    int32_t* DirectTarget(const ZPAPI_1::BUFFER_HEADER& header, int32_t accessMode) const;
    long GetAllocationID() const { return m_Request.fAllocationID; }
    // Waits, yielding, until every process call that began before now has ended.
    void WaitForCallsBegunBefore() const;

private:
    void ClearResult();
    // Widens the span of saved-state words kept after each call to [first, end) and brings those
    // words up to date now, so a reader given them never sees an older copy than the last call's.
    void KeepSavedStates(long first, long end) const;
    void CopyStateWords(long first, long end) const;
    bool NeedsSwitch(const ZPAPI_1::BUFFER_HEADER& header) const;
    // A child's part of its parent's PostProcess: its saved states and its own children's.
    void FinishChildCall();

    // The calls of a unit and of all its descendants, which run inside its calls: kept by the unit
    // at the top, pointed at by every descendant.
    struct CallCounts
    {
        std::atomic<uint64_t> begun{0};
        std::atomic<uint64_t> ended{0};
        // Some descendant's saved states have been given to a reader: calls copy them from then on.
        std::atomic<bool> childStatesRead{false};
    };

    // What a process call reads and writes comes first, in the object's first three cache lines.
    // Calls begun and ended; one call of a unit runs at a time.
    CallCounts m_OwnCalls;
    CallCounts* m_Calls; // m_OwnCalls, or the top unit's for a child
    // What the current call took in PreProcess; touched by the audio side only.
    char* m_CallCoefs;
    // Saved-state words reach a reader only through a read buffer (or GetReadStatesPtr): only the
    // span those have reached is copied after each call, not every word of a long delay line.
    // Widened by the control side, read by the audio side.
    mutable std::atomic<long> m_SavedFirst;
    mutable std::atomic<long> m_SavedEnd;
    int m_CallChildren;
    std::atomic<int> m_ActiveBank;
    // The word that holds the active bank index: m_ActiveBank, or for a child one of its parent's
    // gathered words (m_ChildBanks).
    std::atomic<int>* m_Bank;
    std::atomic<int> m_ActiveChildren;
    bool m_StatesDoubleBuffered;
    std::vector<ZPAPI_1::sEXT_BUFF> m_ExternalBuffers;
    ZSProcessMemoryAllocationResult m_Result;
    // The control side's.
    ChildVec m_Children[2];
    int m_RequestedChildren;
    ZSProcessMemoryRequest m_Request;
    std::vector<ZPAPI_1::sEXT_BUFF> m_ExternalRequests;
    unsigned long m_BlockAlignment;
    unsigned long m_ExternalAlignment;
    int m_RequestedBank;
    bool m_SwitchMarked;
    bool volatile* m_RunningPtr;
    Utils::ZCStMemObj m_Block;

    // A parent's call reads every child's active bank index (a chainer's table names them as its
    // entries' bank selectors), and nothing else of the children's objects: the first children's
    // indexes are kept here, side by side, so that a call reads them from a line or two instead of
    // a line of each child's object. Only bank switches write them.
    static constexpr int kGatheredBanks = 32;
    std::atomic<int>* TakeChildBank();
    void GiveBackChildBank(ZCProcessMemoryBackEnd* child);
    uint32_t m_ChildBanksTaken; // one bit a word; the control side's
    struct alignas(64) GatheredBanks
    {
        std::atomic<int> words[kGatheredBanks];
    } m_ChildBanks;
};

} // namespace zxZefraV9_7
