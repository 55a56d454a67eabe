// ZSProcessingGroup: one processing group of the mixer chain element: its process units, in the
// order they were added, and the pool of real-time workers (one per CPU) that helps run them.
// The audio thread runs the group's units itself and wakes a worker only when the share it takes
// is worth more than the slow end of that worker's measured wake-ups. Each of them first takes the
// units of its own slice of the list, which is the same from one block to the next while as many
// help, so a unit's memory stays in the caches of the CPU that ran it last; who is done with their
// slice takes units from the others', one at a time, so the block's end waits only for units that
// have begun and never for a worker that has not come. The audio thread reads the unit list as a
// whole published by the control side, so nothing it does waits for a control thread.
#pragma once

#include "foundation/threads/sync/doorbell_type.h"
#include "process/api/ZPProcessAPI.h"

#include <stdint.h>

#include <atomic>
#include <vector>

class ZCErrandManager;
struct ZCNativeProcessMemoryAndFuncPtrs;
struct ZSProcessUnit;

struct ZSProcessingGroup
{
    // With a block size and a rate, the workers get the block's real-time constraints.
    ZSProcessingGroup(int index, ZPAPI_1::sNativeShellInfo* shellInfo, ZPAPI_1::ZefraSoundBuf** currentTable,
                      unsigned int blockSize, unsigned int samplingRate);
    // The pool, then every unit's errand and record.
    virtual ~ZSProcessingGroup();
    ZSProcessingGroup(const ZSProcessingGroup&) = delete;
    ZSProcessingGroup& operator=(const ZSProcessingGroup&) = delete;

    // Control side (one thread at a time; the chain element's mutex). Appends an enabled record;
    // 0, or -1 when it cannot be made.
    int AddProcess(ZCNativeProcessMemoryAndFuncPtrs* unit);
    // 0, or -9 when the group does not hold the unit. Returns once no block can reach the unit.
    int RemoveProcess(ZCNativeProcessMemoryAndFuncPtrs* unit);
    ZSProcessUnit* Find(ZCNativeProcessMemoryAndFuncPtrs* unit) const;
    // Sets the unit's enabled flag; the blocks from the next on run the enabled units only. 0.
    int SetEnabled(ZCNativeProcessMemoryAndFuncPtrs* unit, bool enabled);

    // The audio thread: runs every enabled unit of the list once, with the workers the work needs
    // (none when useWorkers is false), and returns when all have run.
    void RunBlock(bool useWorkers);
    // Takes units of the running block, its own slice's first, until none is left, runs the enabled
    // ones and keeps their measured time; the number taken. worker: the worker's index, -1 on the
    // audio thread.
    unsigned RunShare(int worker);
    // Workers to wake for `work` nanoseconds of `units` units: worker k joins while the share of
    // the k + 2 threads that would then run the block is worth more than worker k's wake tail; at
    // most one per CPU besides the audio thread's, none on a machine with one CPU.
    unsigned WorkersFor(uint64_t work, unsigned units) const;
    // Test hook: called by each worker as it starts its share of a block, before it takes a unit.
    void SetWorkerStartHook(void (*hook)(void* context, int worker), void* context);
    // Whether that many workers may be woken at most.
    unsigned WakeLimit() const { return wakeLimit; }

    int index;
    ZPAPI_1::sNativeShellInfo* shellInfo;  // the chain element's
    ZPAPI_1::ZefraSoundBuf** currentTable; // the chain element's pointer
    std::vector<ZSProcessUnit*> units;     // the control side's list, disabled units too
    ZCErrandManager* workers;

private:
    typedef std::vector<ZSProcessUnit*> UnitList;

    // Makes `list` the one the next block runs and waits until no block runs the one before,
    // which goes.
    void Publish(UnitList* list);
    // The enabled units but `leaving`.
    UnitList* MakeList(const ZSProcessUnit* leaving) const;
    // Rings the workers this thread wakes for the running block.
    void WakeHelpers(int worker);

    std::atomic<UnitList*> published;
    std::atomic<uint64_t> blockEpoch; // odd while the audio thread runs a block
    // Takes the next unit of slice `slice` of the running block: false when it has none left; else
    // the unit's index and the end of the slice.
    bool Claim(unsigned slice, unsigned* next, unsigned* end);

    // The running block: its list (set before the claims open), and each slice's claims: the end
    // of the slice in the upper half, the next unit to take in the lower one. The audio thread has
    // slice 0, worker w slice w + 1; one more than the workers woken are open.
    UnitList* running;
    struct alignas(64) Claims
    {
        std::atomic<uint64_t> word{0};
    };
    std::vector<Claims> claims;
    std::atomic<unsigned> doneByWorkers;
    std::atomic<bool> audioWaiting;
    std::atomic<unsigned> wakeTarget; // workers the running block wakes
    zxZefraV9_7::zxThread::doorbell_type doneBell;
    unsigned wakeLimit;
    uint64_t spinNanos;
    // Blocks since a worker last woke while the smoothed wake would have paid for one: every
    // kProbeBlocks such blocks the first worker is rung anyway, so its tail is measured again.
    unsigned heldBack;
    std::atomic<void (*)(void*, int)> startHook;
    std::atomic<void*> startHookContext;
};
