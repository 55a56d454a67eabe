// ZSProcessingGroup: one processing group of the mixer chain element: its process units, in the
// order they were added, and the pool of real-time workers (one per CPU) that helps run them.
// The audio thread runs the group's units itself and wakes only as many workers as the units'
// measured time pays for; whoever is free takes the next unit. The audio thread reads the unit
// list as a whole published by the control side, so nothing it does waits for a control thread.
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

    // The audio thread: runs every enabled unit of the list once, with the workers the work needs
    // (none when useWorkers is false), and returns when all have run.
    void RunBlock(bool useWorkers);
    // Takes units of the running block until none is left, runs the enabled ones and keeps their
    // measured time; the number taken. worker: the worker's index, -1 on the audio thread.
    unsigned RunShare(int worker);
    // Workers to wake for `work` nanoseconds of `units` units: none below the cost of one wake,
    // else the work divided by that cost, at most one per CPU besides the audio thread's.
    unsigned WorkersFor(uint64_t work, unsigned units) const;
    // The cost of waking a sleeping worker (nanoseconds, measured).
    uint64_t WakeNanos() const;
    // Whether that many workers may be woken at most.
    unsigned WakeLimit() const { return wakeLimit; }

    int index;
    ZPAPI_1::sNativeShellInfo* shellInfo;  // the chain element's
    ZPAPI_1::ZefraSoundBuf** currentTable; // the chain element's pointer
    std::vector<ZSProcessUnit*> units;     // the control side's list
    ZCErrandManager* workers;

private:
    typedef std::vector<ZSProcessUnit*> UnitList;

    // Makes `list` the one the next block runs and waits until no block runs the one before,
    // which goes.
    void Publish(UnitList* list);
    UnitList* MakeList() const;
    // Rings the workers this thread wakes for the running block.
    void WakeHelpers(int worker);

    std::atomic<UnitList*> published;
    std::atomic<uint64_t> blockEpoch; // odd while the audio thread runs a block
    // The running block: its list (set before the claims open), and the claims: the unit count in
    // the upper half, the next unit to take in the lower one.
    UnitList* running;
    std::atomic<uint64_t> claims;
    std::atomic<unsigned> doneByWorkers;
    std::atomic<bool> audioWaiting;
    std::atomic<unsigned> wakeTarget; // workers the running block wakes
    zxZefraV9_7::zxThread::doorbell_type doneBell;
    unsigned wakeLimit;
    uint64_t spinNanos;
};
