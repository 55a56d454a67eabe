// A processing group's units and workers, and how a block is shared between them.
#include "audio/mixer/ZSProcessingGroup.h"

#include "audio/base/ZUCallbackWork.h"
#include "audio/errands/ZCErrandManager.h"
#include "audio/errands/ZCErrandThread.h"
#include "audio/mixer/ZCMixerNativeProcessingGroupErrand.h"
#include "audio/mixer/ZCProcessingGroupShareErrand.h"
#include "audio/mixer/ZSProcessUnit.h"
#include "process/common/CZefraDenormalizer.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace
{

// A woken worker spins about as long as a new wake would cost, within these bounds.
const uint64_t kLeastSpin = 10000, kMostSpin = 100000;
// The audio thread waits for the workers' units awake at most this long before it sleeps.
const uint64_t kMostWait = 1000000;
// A group held back by its workers' wake tail rings the first of them once in this many blocks.
const unsigned kProbeBlocks = 64;

} // namespace

ZSProcessingGroup::ZSProcessingGroup(int inIndex, ZPAPI_1::sNativeShellInfo* inShellInfo,
                                     ZPAPI_1::ZefraSoundBuf** inCurrentTable, unsigned int blockSize,
                                     unsigned int samplingRate)
    : index(inIndex), shellInfo(inShellInfo), currentTable(inCurrentTable), workers(nullptr),
      published(new UnitList), blockEpoch(0), running(nullptr), doneByWorkers(0), audioWaiting(false),
      wakeTarget(0), wakeLimit(0), spinNanos(0), heldBack(0), startHook(nullptr), startHookContext(nullptr)
{
    workers = new ZCErrandManager(-1, true);
    if (blockSize != 0 && samplingRate != 0)
    {
        unsigned int period = 0, computation = 0, constraint = 0;
        ZCErrandManager::RealTimeConstraintsForBlock(int(blockSize), int(samplingRate), &period, &computation,
                                                     &constraint);
        workers->SetRealTimeConstraintsForAllThreads(period, computation, constraint);
    }
    const uint64_t wake = ZCErrandThread::MeasuredWakeNanos();
    spinNanos = std::min(std::max(wake, kLeastSpin), kMostSpin);
    for (size_t w = 0; w < workers->WorkerCount(); ++w)
    {
        workers->Worker(w)->SeedWakeNanos(wake);
        workers->Worker(w)->SetSpinNanos(spinNanos);
        workers->AddErrand(new ZCProcessingGroupShareErrand(this, int(w)), int(w));
    }
    const int cpus = ZCErrandManager::CPUCount();
    wakeLimit = unsigned(std::min<size_t>(workers->WorkerCount(), size_t(cpus > 1 ? cpus - 1 : 0)));
    claims = std::vector<Claims>(workers->WorkerCount() + 1);
}

ZSProcessingGroup::~ZSProcessingGroup()
{
    delete workers; // joins the workers and deletes their share errands
    for (ZSProcessUnit* record : units)
    {
        delete record->errand;
        delete record;
    }
    units.clear();
    delete published.load();
}

ZSProcessingGroup::UnitList* ZSProcessingGroup::MakeList(const ZSProcessUnit* leaving) const
{
    std::unique_ptr<UnitList> list(new UnitList);
    list->reserve(units.size());
    for (ZSProcessUnit* record : units)
        if (record != leaving && record->enabled.load(std::memory_order_relaxed))
            list->push_back(record);
    return list.release();
}

int ZSProcessingGroup::SetEnabled(ZCNativeProcessMemoryAndFuncPtrs* unit, bool enabled)
{
    ZSProcessUnit* record = Find(unit);
    if (record == nullptr || record->enabled.load(std::memory_order_relaxed) == enabled)
        return 0;
    record->enabled.store(enabled, std::memory_order_relaxed);
    try
    {
        Publish(MakeList(nullptr));
    }
    catch (...)
    {
        // The list stays; the flag alone keeps a disabled unit from running.
    }
    return 0;
}

void ZSProcessingGroup::Publish(UnitList* list)
{
    UnitList* old = published.exchange(list, std::memory_order_seq_cst);
    const uint64_t epoch = blockEpoch.load(std::memory_order_seq_cst);
    if ((epoch & 1) != 0)
    {
        while (blockEpoch.load(std::memory_order_acquire) == epoch)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    delete old;
}

int ZSProcessingGroup::AddProcess(ZCNativeProcessMemoryAndFuncPtrs* unit)
{
    std::unique_ptr<ZSProcessUnit> record(new ZSProcessUnit);
    record->unit = unit;
    record->enabled = true;
    std::unique_ptr<ZCMixerNativeProcessingGroupErrand> errand(
        new ZCMixerNativeProcessingGroupErrand(record.get(), shellInfo, currentTable));
    units.reserve(units.size() + 1);
    record->errand = errand.release();
    units.push_back(record.release());
    try
    {
        Publish(MakeList(nullptr));
    }
    catch (...)
    {
        delete units.back()->errand;
        delete units.back();
        units.pop_back();
        return -1;
    }
    return 0;
}

int ZSProcessingGroup::RemoveProcess(ZCNativeProcessMemoryAndFuncPtrs* unit)
{
    for (auto it = units.begin(); it != units.end(); ++it)
    {
        if ((*it)->unit != unit)
            continue;
        ZSProcessUnit* record = *it;
        UnitList* list = MakeList(record);
        units.erase(it);
        Publish(list); // no block reaches the record after this
        delete record->errand;
        delete record;
        return 0;
    }
    return -9;
}

ZSProcessUnit* ZSProcessingGroup::Find(ZCNativeProcessMemoryAndFuncPtrs* unit) const
{
    for (ZSProcessUnit* record : units)
        if (record->unit == unit)
            return record;
    return nullptr;
}

void ZSProcessingGroup::SetWorkerStartHook(void (*hook)(void*, int), void* context)
{
    startHookContext.store(context, std::memory_order_relaxed);
    startHook.store(hook, std::memory_order_release);
}

__attribute__((hot)) unsigned ZSProcessingGroup::WorkersFor(uint64_t work, unsigned count) const
{
    if (wakeLimit == 0 || count < 2)
        return 0;
    const unsigned most = std::min(wakeLimit, count - 1);
    unsigned k = 0;
    while (k < most && work / (k + 2) > workers->Worker(k)->WakeTailNanos())
        ++k;
    return k;
}

__attribute__((hot)) void ZSProcessingGroup::RunBlock(bool useWorkers)
{
    blockEpoch.fetch_add(1, std::memory_order_seq_cst); // odd: a block runs
    UnitList* list = published.load(std::memory_order_seq_cst);
    const unsigned count = unsigned(list->size());
    if (count == 0)
    {
        blockEpoch.fetch_add(1, std::memory_order_seq_cst);
        return;
    }
    uint64_t work = 0;
    for (ZSProcessUnit* record : *list)
        if (record->enabled.load(std::memory_order_relaxed))
            work += record->costNanos.load(std::memory_order_relaxed);
    // What the units' calls touch is spread over many small objects that the rest of the machine
    // had the caches for since the last block. Whoever takes a unit asks for the next units' ones,
    // each a stage further the nearer it is (RunShare); the first units get theirs here.
    const unsigned last = ZCMixerNativeProcessingGroupErrand::kPrefetchStages - 1;
    for (unsigned stage = 0; stage <= last; ++stage)
        for (unsigned u = 0; u <= last - stage && u < count; ++u)
            ZCMixerNativeProcessingGroupErrand::PrefetchUnit(*(*list)[u], int(stage));
    unsigned wake = useWorkers ? WorkersFor(work, count) : 0;
    if (wake == 0 && useWorkers && wakeLimit > 0 && count > 1 && work / 2 > workers->Worker(0)->WakeNanos())
    {
        // A tail that the machine has left behind is only seen again by waking the worker; the ring
        // costs the block at most the one unit the worker has begun when the block's own are done,
        // since units it has not begun stay ours.
        if (++heldBack >= kProbeBlocks)
        {
            heldBack = 0;
            wake = 1;
        }
    }
    else if (wake > 0)
    {
        heldBack = 0;
    }
    running = list;
    doneByWorkers.store(0, std::memory_order_relaxed);
    wakeTarget.store(wake, std::memory_order_relaxed);
    // The claims open: slice p is units [p * count / n, (p + 1) * count / n) of n = wake + 1. A
    // worker that comes early may take units of an open slice before the rest open.
    const unsigned n = wake + 1;
    for (unsigned p = 0; p < n; ++p)
    {
        const uint64_t first = uint64_t(p) * count / n, end = uint64_t(p + 1) * count / n;
        claims[p].word.store(end << 32 | first, std::memory_order_release);
    }

    const unsigned taken = RunShare(-1);
    // What the workers took: wait for it, spinning as long as a unit can take (the workers run
    // with real-time priority, so nothing but their own work holds them), then asleep.
    const unsigned theirs = count - taken;
    if (theirs > 0 && doneByWorkers.load(std::memory_order_acquire) != theirs)
    {
        uint64_t dearest = 0;
        for (ZSProcessUnit* record : *list)
            dearest = std::max<uint64_t>(dearest, record->costNanos.load(std::memory_order_relaxed));
        const uint64_t until =
            ZCErrandThread::NowNanos() + std::min(std::max(spinNanos, 2 * dearest), kMostWait);
        int k = 0;
        while (doneByWorkers.load(std::memory_order_acquire) != theirs)
        {
            if (++k % 64 == 0 && ZCErrandThread::NowNanos() > until)
                break;
        }
        if (doneByWorkers.load(std::memory_order_acquire) != theirs)
        {
            const uint64_t slept = ZCErrandThread::NowNanos();
            for (;;)
            {
                audioWaiting.store(true, std::memory_order_seq_cst);
                if (doneByWorkers.load(std::memory_order_seq_cst) == theirs)
                    break;
                doneBell.wait_for_ring_internal<true>(0);
            }
            audioWaiting.store(false, std::memory_order_relaxed);
            ZUCallbackWork::AddHandedWait(ZCErrandThread::NowNanos() - slept);
        }
    }
    blockEpoch.fetch_add(1, std::memory_order_seq_cst);
}

__attribute__((hot)) void ZSProcessingGroup::WakeHelpers(int worker)
{
    // A tree: the audio thread wakes workers 0 and 1, worker k wakes 2k + 2 and 2k + 3, so no
    // thread rings more than two.
    const unsigned target = wakeTarget.load(std::memory_order_relaxed);
    for (unsigned child = unsigned(2 * (worker + 1)); child < unsigned(2 * (worker + 1) + 2); ++child)
        if (child < target)
            workers->Worker(child)->RunErrands();
}

__attribute__((hot)) bool ZSProcessingGroup::Claim(unsigned slice, unsigned* next, unsigned* end)
{
    const uint64_t claim = claims[slice].word.fetch_add(1, std::memory_order_acq_rel);
    *next = unsigned(claim & 0xffffffffu);
    *end = unsigned(claim >> 32);
    return *next < *end;
}

__attribute__((hot)) unsigned ZSProcessingGroup::RunShare(int worker)
{
    // The units run with denormals flushed, set once for all of them: a unit's own guard (the
    // chainer's, a module's) then finds the bits on and leaves the control register alone, whose
    // every write waits for the floating-point work in flight.
    const CZefraDenormalizer flushed;
    const bool audioThread = worker < 0;
    if (!audioThread)
    {
        void (*hook)(void*, int) = startHook.load(std::memory_order_acquire);
        if (hook != nullptr)
            hook(startHookContext.load(std::memory_order_relaxed), worker);
    }
    unsigned taken = 0;
    uint64_t start = 0;
    bool woke = false;
    // The slices of this block, read before it may have opened: slices of an earlier block, and
    // those beyond the count read, were all taken before that block ended, and the others are
    // somebody's. A worker without a slice of its own starts with the one its index falls on.
    const unsigned n = std::min(wakeTarget.load(std::memory_order_acquire) + 1, unsigned(claims.size()));
    unsigned slice = unsigned(worker + 1) % n, tried = 0;
    for (;;)
    {
        unsigned next = 0, end = 0;
        if (!Claim(slice, &next, &end))
        {
            // This slice is done: on to the next one, until each was found empty once.
            if (++tried >= n)
                break;
            slice = (slice + 1) % n;
            continue;
        }
        if (!woke)
        {
            WakeHelpers(worker); // only with a unit taken: the block is still open
            woke = true;
        }
        // The claim was opened after the list was set.
        const UnitList& list = *running;
        ZSProcessUnit* record = list[next];
        // Unit next + 1 gets the last stage, next + 2 the one before it, and so on, within the
        // slice: the one after it is somebody else's.
        const unsigned stages = unsigned(ZCMixerNativeProcessingGroupErrand::kPrefetchStages);
        for (unsigned ahead = 1; ahead <= stages && next + ahead < end; ++ahead)
            ZCMixerNativeProcessingGroupErrand::PrefetchUnit(*list[next + ahead], int(stages - ahead));
        if (record->enabled.load(std::memory_order_relaxed))
        {
            // One clock reading between two units serves as the end of one and the start of the next.
            if (start == 0)
                start = ZCErrandThread::NowNanos();
            ZCMixerNativeProcessingGroupErrand::RunUnit(*record, *currentTable, shellInfo);
            const uint64_t finished = ZCErrandThread::NowNanos();
            record->NoteCost(finished - start);
            start = finished;
        }
        ++taken;
        if (!audioThread)
        {
            doneByWorkers.fetch_add(1, std::memory_order_seq_cst);
            if (audioWaiting.load(std::memory_order_seq_cst))
                ZCErrandThread::RingOnce(doneBell);
        }
    }
    return taken;
}
