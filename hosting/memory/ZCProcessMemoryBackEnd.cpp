// ZCProcessMemoryBackEnd: the block layout, header execution and lock-free switching.
#include "hosting/memory/ZCProcessMemoryBackEnd.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <thread>

namespace zxZefraV9_7
{
using ZPAPI_1::BUFFER_HEADER;
using ZPAPI_1::ExternStruct;
using ZPAPI_1::sEXT_BUFF;

namespace
{
// Both the room reserved in a child list and the most children a unit takes: with 1000 listed, the
// next is refused.
constexpr unsigned long kChildReserve = 1000;
constexpr int32_t kSpaceStates = 0;
constexpr int32_t kSpaceCoefs = 1;
constexpr int32_t kSpaceFirstExtern = 100;
constexpr int32_t kSpaceLastExtern = 1299;
// Lies inside the external range and picks the second half of a two-part buffer; for other
// external buffers it acts like the rest of the range.
constexpr int32_t kSpaceSecondHalf = 500;
constexpr int32_t kModeWrite = 0;
constexpr int32_t kModeRead = 1;
constexpr int32_t kModeExchange = 2;
constexpr int32_t kModeFill = 4;

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free,
              "the active bank index is handed out as a plain int");

// Rounds up to a multiple: 13 with alignment 8 gives (13 + 7) / 8 * 8 = 16, and 16 stays 16. The
// alignment need not be a power of two, and 0 leaves the value as it is.
unsigned long AlignUp(unsigned long value, unsigned long alignment)
{
    return alignment == 0 ? value : (value + alignment - 1) / alignment * alignment;
}

// Size in 32-bit words. A two-part buffer with Count 256 takes 512 words; a negative Count is
// taken as 0.
long ExternWords(const sEXT_BUFF& request)
{
    const long count = request.Count > 0 ? request.Count : 0;
    return (request.MemSpace == ZPAPI_1::L_SPACE_4CC ? 2 : 1) * count;
}

// At most 63 characters are copied over a cleared field, so the name ends in a zero even when it
// is cut.
void CopyName(char (&to)[64], const char* from)
{
    std::memset(to, 0, sizeof to);
    std::memcpy(to, from, strnlen(from, sizeof to - 1));
}
} // namespace

// The unit starts with its own call counters and its own bank index; a parent may redirect both
// before the unit allocates. The saved range starts empty (LONG_MAX to 0), so PostProcess copies
// no states until someone has asked to read them.
ZCProcessMemoryBackEnd::ZCProcessMemoryBackEnd()
    : m_Calls(&m_OwnCalls), m_CallCoefs(nullptr), m_SavedFirst(LONG_MAX), m_SavedEnd(0), m_CallChildren(0),
      m_ActiveBank(0), m_Bank(&m_ActiveBank), m_ActiveChildren(0), m_StatesDoubleBuffered(true), m_Result(),
      m_RequestedChildren(0), m_Request(), m_BlockAlignment(64), m_ExternalAlignment(64), m_RequestedBank(0),
      m_SwitchMarked(false), m_RunningPtr(nullptr), m_ChildBanksTaken(0)
{
    for (std::atomic<int>& word : m_ChildBanks.words)
        word.store(0, std::memory_order_relaxed);
    ClearResult();
}

ZCProcessMemoryBackEnd::~ZCProcessMemoryBackEnd()
{
    // Children still listed outlive this object: they take their bank index back into their own.
    for (const ChildVec& list : m_Children)
        for (ZCProcessMemoryBackEnd* child : list)
            if (child->m_Bank != &child->m_ActiveBank)
            {
                // The value moves before the pointer does, so the child's active bank stays the
                // same; the index pointer in its result then follows.
                child->m_ActiveBank.store(child->m_Bank->load());
                child->m_Bank = &child->m_ActiveBank;
                if (child->m_Result.fActiveBankIndex != nullptr)
                    child->m_Result.fActiveBankIndex = reinterpret_cast<int*>(&child->m_ActiveBank);
            }
    DisposeProcessMemory();
}

// Bit k of the mask stands for word k. With words 0, 1 and 3 taken, word 2 is handed out and set
// to bank 0. Null means that no word is free, and the child then stays on its own index.
std::atomic<int>* ZCProcessMemoryBackEnd::TakeChildBank()
{
    for (int k = 0; k < kGatheredBanks; ++k)
        if ((m_ChildBanksTaken & (1u << k)) == 0)
        {
            m_ChildBanksTaken |= 1u << k;
            m_ChildBanks.words[k].store(0);
            return &m_ChildBanks.words[k];
        }
    return nullptr;
}

// A child on its own index matches no word, so the mask stays as it is. The bank value is not
// carried over, because the callers delete the child next.
void ZCProcessMemoryBackEnd::GiveBackChildBank(ZCProcessMemoryBackEnd* child)
{
    for (int k = 0; k < kGatheredBanks; ++k)
        if (child->m_Bank == &m_ChildBanks.words[k])
            m_ChildBanksTaken &= ~(1u << k);
    child->m_Bank = &child->m_ActiveBank;
}

ZCProcessMemoryBackEnd* ZCProcessMemoryBackEnd::NewZCProcessMemoryObj()
{
    return new (std::nothrow) ZCProcessMemoryBackEnd;
}

void ZCProcessMemoryBackEnd::SetProcessMemoryRequest(const ZSProcessMemoryRequest& request)
{
    m_Request = request;
    // The name arrives as raw bytes, so its last byte is forced to zero before anything reads it
    // as a string.
    m_Request.fOwnerName[sizeof m_Request.fOwnerName - 1] = 0;
    // The request may point into this unit's own list: copy before replacing it.
    std::vector<sEXT_BUFF> externs;
    if (request.fExternalRequests && request.fNumExternalRequests > 0)
        externs.assign(request.fExternalRequests, request.fExternalRequests + request.fNumExternalRequests);
    m_ExternalRequests.swap(externs);
    // The stored request now points at this unit's copy, so the caller's list need not outlive the
    // call.
    m_Request.fExternalRequests = m_ExternalRequests.empty() ? nullptr : m_ExternalRequests.data();
    m_Request.fNumExternalRequests = long(m_ExternalRequests.size());
}

void ZCProcessMemoryBackEnd::ClearResult()
{
    std::memset(&m_Result, 0, sizeof m_Result);
    m_ExternalBuffers.clear();
}

// One block holds both coefficient banks, the states, their saved copy, the external table and the
// external buffers, in that order. Returns -1 for negative sizes, a failed resize or an exception.
int ZCProcessMemoryBackEnd::AllocateProcessMemory()
{
    try
    {
        if (m_Request.fCoefficientWords < 0 || m_Request.fStateWords < 0)
            return -1;
        const unsigned long coefBytes = static_cast<unsigned long>(m_Request.fCoefficientWords) * 4;
        const unsigned long stateBytes = static_cast<unsigned long>(m_Request.fStateWords) * 4;
        const unsigned long n = m_ExternalRequests.size();
        unsigned long externBytes = n * sizeof(ExternStruct);
        for (const sEXT_BUFF& request : m_ExternalRequests)
            externBytes += static_cast<unsigned long>(ExternWords(request)) * 4;
        // The slack covers alignment gaps: up to five parts at the block alignment and one buffer
        // per external request. With 10 coefficient words, 4 state words, no externals and
        // alignment 64 this is 5 * 64 + 2 * (40 + 16) = 432 bytes.
        const unsigned long total =
            n * m_ExternalAlignment + 5 * m_BlockAlignment + externBytes + 2 * (coefBytes + stateBytes);
        if (m_Block.ResizePtr(total) != 0 || m_Block.GetPtrSize() != total)
            return -1;
        // A unit may be processed before its plug-in has written anything: it reads zeros, not
        // whatever the heap held.
        std::memset(m_Block.GetPtr(), 0, total);

        m_Result.fTotalSize = long(total);
        m_Result.fCoefficientBytes = long(coefBytes);
        m_Result.fStateBytes = long(stateBytes);
        m_Result.fExternalBytes = long(externBytes);
        const uintptr_t base = reinterpret_cast<uintptr_t>(m_Block.GetPtr());
        uintptr_t at = base;
        // Rounds the cursor up, returns that address and moves on by the part's size. From a base
        // divisible by 64, with 40 coefficient bytes and 16 state bytes, the four parts start at
        // 0, 64, 128 and 192. A part added here must also be counted in the total above.
        auto place = [&](unsigned long alignment, unsigned long bytes)
        {
            at = AlignUp(at, alignment);
            char* part = reinterpret_cast<char*>(at);
            at += bytes;
            return part;
        };
        m_Result.fCoefficientBanks[0] = place(m_BlockAlignment, coefBytes);
        m_Result.fCoefficientBanks[1] = place(m_BlockAlignment, coefBytes);
        m_Result.fStates = place(m_BlockAlignment, stateBytes);
        m_Result.fSavedStates = place(m_BlockAlignment, stateBytes);
        m_ExternalBuffers = m_ExternalRequests;
        if (n == 0)
            m_Result.fExternTable = nullptr;
        else
        {
            char* table = place(m_BlockAlignment, n * sizeof(ExternStruct));
            m_Result.fExternTable = reinterpret_cast<ExternStruct*>(table);
            for (unsigned long i = 0; i < n; ++i)
            {
                const unsigned long bytes =
                    static_cast<unsigned long>(ExternWords(m_ExternalRequests[i])) * 4;
                ExternStruct& entry = m_Result.fExternTable[i];
                char* buffer = place(m_ExternalAlignment, bytes);
                // An empty buffer gets a null pointer rather than the address of whatever follows
                // it; its localOfs below is -1 to match.
                entry.pData = bytes > 0 ? buffer : nullptr;
                entry.size = int32_t(bytes);
                entry.offset = 0;
                entry.reserved = 0;
                m_ExternalBuffers[i].Offset = 0;
                m_ExternalBuffers[i].refCon = long(i);
                // The offset counts from the external table, not from the start of the block.
                m_ExternalBuffers[i].localOfs = bytes > 0 ? long(buffer - table) : -1;
            }
        }
        m_Result.fExternalBuffers = m_ExternalBuffers.empty() ? nullptr : m_ExternalBuffers.data();
        m_Result.fNumExternalBuffers = long(m_ExternalBuffers.size());
        // This is the address of the live index, so a holder of the result sees later bank
        // switches through it.
        m_Result.fActiveBankIndex = reinterpret_cast<int*>(m_Bank);
        CopyName(m_Result.fOwnerName, m_Request.fOwnerName);
        m_Result.fAllocationID = m_Request.fAllocationID;
        // Gives the call's bank pointer a value before the first PreProcess sets it.
        m_CallCoefs = m_Result.fCoefficientBanks[m_Bank->load()];
        return 0;
    }
    catch (...)
    {
        return -1;
    }
}

// The result is cleared together with the block, so no pointer into freed memory stays in it and
// DirectTarget finds no region.
void ZCProcessMemoryBackEnd::DisposeProcessMemory()
{
    m_Block.DisposePtr();
    ClearResult();
    m_CallCoefs = nullptr;
}

// Looks through the direct children only; a child's own children are not searched.
ZCProcessMemoryBackEnd* ZCProcessMemoryBackEnd::FindChildByAllocationID(long allocationID) const
{
    for (ZCProcessMemoryBackEnd* child : GetActiveChildrenVec())
        if (child->m_Request.fAllocationID == allocationID)
            return child;
    return nullptr;
}

int ZCProcessMemoryBackEnd::AllocateProcessMemoryForChild(ZSProcessMemoryRequest* request,
                                                          ZSProcessMemoryAllocationResult* result)
{
    // Id 0 cannot name a child. Such a request, like a null one, returns 0 and leaves the result
    // untouched.
    if (!request || request->fAllocationID == 0)
        return 0;
    // A known id returns the memory the child already has; the sizes in the new request are not
    // compared with it.
    if (ZCProcessMemoryBackEnd* existing = FindChildByAllocationID(request->fAllocationID))
    {
        if (result)
            *result = existing->m_Result;
        return 0;
    }
    ZCProcessMemoryBackEnd* child = NewZCProcessMemoryObj();
    if (!child)
        return -1;
    child->SetAlignments(m_BlockAlignment, m_ExternalAlignment);
    child->SetStatesDoubleBuffering(m_StatesDoubleBuffered);
    child->SetProcessRunningPtr(m_RunningPtr);
    // Descendants share the top unit's counters, so a wait in any of them waits for the top unit's
    // calls.
    child->m_Calls = m_Calls;
    // Must come before the allocation, which puts the address of the bank index into the child's
    // result.
    if (std::atomic<int>* word = TakeChildBank())
        child->m_Bank = word;
    child->SetProcessMemoryRequest(*request);
    if (child->AllocateProcessMemory() != 0 ||
        m_Children[1 - m_ActiveChildren.load()].size() >= kChildReserve)
    {
        GiveBackChildBank(child);
        delete child;
        return -1;
    }
    // The passive list is read by no call (every switch waits out the calls begun before it), so
    // making its room and appending race with nothing. The room is made with the first child: a
    // unit without children (a chainer's) holds none, and the objects and blocks of children
    // allocated one after another stay next to one another.
    ChildVec& passive = m_Children[1 - m_ActiveChildren.load()];
    try
    {
        passive.reserve(kChildReserve);
    }
    catch (...)
    {
        GiveBackChildBank(child);
        delete child;
        return -1;
    }
    // The child becomes visible to calls only with the switch that follows, after which both lists
    // hold it.
    passive.push_back(child);
    WaitForChildrenSwitch();
    if (result)
        *result = child->m_Result;
    return 0;
}

int ZCProcessMemoryBackEnd::DeallocateProcessMemoryForChild(long allocationID)
{
    ZCProcessMemoryBackEnd* child = FindChildByAllocationID(allocationID);
    if (!child)
        return 0;
    ChildVec& passive = m_Children[1 - m_ActiveChildren.load()];
    passive.erase(std::remove(passive.begin(), passive.end(), child), passive.end());
    WaitForChildrenSwitch();
    // No call can reach the child any more: the one that might have taken the old list has ended.
    child->DisposeProcessMemory();
    // The word is freed only after the wait, since a running call may still read the child's bank
    // through it.
    GiveBackChildBank(child);
    delete child;
    return 0;
}

// Finds the address of the first word a header refers to. Null means an unknown space, a missing
// buffer or a range outside its region, and callers skip such a header.
int32_t* ZCProcessMemoryBackEnd::DirectTarget(const BUFFER_HEADER& header, int32_t accessMode) const
{
    char* region = nullptr;
    long regionWords = 0;
    const int32_t space = header.memorySpace;
    if (space == kSpaceStates)
    {
        // With double buffering, reads take the saved copy and leave the live states to the
        // running call; writes go to the live states.
        region = accessMode == kModeRead && m_StatesDoubleBuffered ? m_Result.fSavedStates : m_Result.fStates;
        regionWords = m_Result.fStateBytes / 4;
    }
    else if (space == kSpaceCoefs)
    {
        // Reads and writes both reach the passive bank, so a call does not see half-written
        // coefficients; they take effect with a bank switch.
        region = GetPassiveCoefsPtr();
        regionWords = m_Result.fCoefficientBytes / 4;
    }
    else if (space >= kSpaceFirstExtern && space <= kSpaceLastExtern)
    {
        if (header.externalIndex < 0 || header.externalIndex >= long(m_ExternalBuffers.size()) ||
            !m_Result.fExternTable)
            return nullptr;
        // externalIndex, not the memory space number, chooses the buffer.
        const sEXT_BUFF& request = m_ExternalBuffers[header.externalIndex];
        region = static_cast<char*>(m_Result.fExternTable[header.externalIndex].pData);
        regionWords = ExternWords(request);
        if (request.MemSpace == ZPAPI_1::L_SPACE_4CC)
        {
            // An 'LMEM' buffer is two halves of Count words; a header reaches one of them.
            regionWords = request.Count;
            // With Count 256 the second half starts 1024 bytes into the buffer, after words 0 to
            // 255 of the first.
            if (space == kSpaceSecondHalf && region)
                region += long(request.Count) * 4;
        }
    }
    if (!region)
        return nullptr;
    // A range that runs past its region would reach outside the unit's memory: no target.
    if (header.offset < 0 || header.count < 0 || long(header.offset) + long(header.count) > regionWords)
        return nullptr;
    // Offset 8 and count 4 register words 8 to 11: they are copied now and again after each later
    // call, so the returned address keeps showing fresh values.
    if (space == kSpaceStates && region == m_Result.fSavedStates)
        KeepSavedStates(header.offset, long(header.offset) + long(header.count));
    return reinterpret_cast<int32_t*>(region) + header.offset;
}

// Carries out fill and exchange headers; plain write and read headers are passed over here.
void ZCProcessMemoryBackEnd::ExecuteDontSwitchCoefs(BUFFER_HEADER* chain)
{
    for (BUFFER_HEADER* header = chain; header; header = header->next)
    {
        if (header->accessMode == kModeFill)
        {
            // A fill repeats the single word data[0] over the whole range and is checked as a
            // write.
            int32_t* target = DirectTarget(*header, kModeWrite);
            if (target && header->data)
                std::fill(target, target + header->count, header->data[0]);
        }
        else if (header->accessMode == kModeExchange)
        {
            int32_t* readTarget = DirectTarget(*header, kModeRead);
            int32_t* writeTarget = DirectTarget(*header, kModeWrite);
            if (!readTarget || !writeTarget || !header->data)
                continue;
            for (int32_t j = 0; j < header->count; ++j)
            {
                // The old word is read before the write because both targets are the same address
                // in coefficient space. A target of 5 and data of 7 end as target 7 and data 5, so
                // the caller gets the old value back.
                const int32_t old = readTarget[j];
                writeTarget[j] = header->data[j];
                header->data[j] = old;
            }
        }
    }
}

// Only coefficients have two banks to switch. A fill does not ask for a switch, even with its flag
// set.
bool ZCProcessMemoryBackEnd::NeedsSwitch(const BUFFER_HEADER& header) const
{
    return header.memorySpace == kSpaceCoefs && header.switchFlag == 1 &&
           (header.accessMode == kModeWrite || header.accessMode == kModeExchange);
}

bool ZCProcessMemoryBackEnd::IsSwitchNeededForSingleBuffer(const BUFFER_HEADER* header) const
{
    return header && NeedsSwitch(*header);
}

void ZCProcessMemoryBackEnd::MarkForSwitch()
{
    m_SwitchMarked = true;
    // The request names a bank instead of toggling one: with bank 0 active, marking twice before
    // the switch still asks for bank 1.
    m_RequestedBank = 1 - m_Bank->load();
}

bool ZCProcessMemoryBackEnd::MarkIfSwitchNeededForSingleBuffer(BUFFER_HEADER* header)
{
    if (!IsSwitchNeededForSingleBuffer(header))
        return false;
    MarkForSwitch();
    return true;
}

bool ZCProcessMemoryBackEnd::MarkIfSwitchNeeded(BUFFER_HEADER* chain)
{
    bool marked = false;
    for (BUFFER_HEADER* header = chain; header; header = header->next)
    {
        if (!NeedsSwitch(*header))
            continue;
        // The unit's own id is tested first, then its direct children; a header with any other id
        // marks nothing.
        if (header->allocationID == m_Request.fAllocationID)
            marked = true;
        else if (ZCProcessMemoryBackEnd* child = FindChildByAllocationID(header->allocationID))
        {
            child->MarkForSwitch();
            marked = true;
        }
    }
    // The unit is switched even when only a child was marked, so words waiting in its own passive
    // bank take effect at the same time.
    if (marked)
        MarkForSwitch();
    return marked;
}

void ZCProcessMemoryBackEnd::ExecuteAndSwitchCoefs(BUFFER_HEADER* chain)
{
    ExecuteDontSwitchCoefs(chain);
    // Without a switch the written words stay in the passive bank until a later one makes them
    // active.
    if (!MarkIfSwitchNeeded(chain))
        return;
    // One atomic store per unit; the calls that took the old bank before it are waited out (at most
    // one call) before the old bank is overwritten with the new words.
    RecursiveSwitchCoefs();
    WaitForCallsBegunBefore();
    // Makes both banks equal again, so the next header, which may write only a few words, starts
    // from the current coefficients.
    CopyCoefsActiveToPassive();
}

void ZCProcessMemoryBackEnd::ExecuteDontSwitchCoefsForChild(long allocationID, BUFFER_HEADER* chain)
{
    if (ZCProcessMemoryBackEnd* child = FindChildByAllocationID(allocationID))
        child->ExecuteDontSwitchCoefs(chain);
}

// Only the child and its descendants are switched; the wait inside still covers the top unit's
// calls.
void ZCProcessMemoryBackEnd::ExecuteAndSwitchCoefsForChild(long allocationID, BUFFER_HEADER* chain)
{
    if (ZCProcessMemoryBackEnd* child = FindChildByAllocationID(allocationID))
        child->ExecuteAndSwitchCoefs(chain);
}

// Used by the next allocation and passed to children made later; blocks already laid out do not
// move.
void ZCProcessMemoryBackEnd::SetAlignments(unsigned long blockAlignment, unsigned long externalAlignment)
{
    m_BlockAlignment = blockAlignment;
    m_ExternalAlignment = externalAlignment;
}

void ZCProcessMemoryBackEnd::SetStatesDoubleBuffering(bool doubleBuffered)
{
    m_StatesDoubleBuffered = doubleBuffered;
}

void ZCProcessMemoryBackEnd::SetProcessRunningPtr(bool volatile* running)
{
    m_RunningPtr = running;
}

// A flag supplied from outside takes precedence. Otherwise the counters decide: 5 begun and 4
// ended means a call is running.
bool ZCProcessMemoryBackEnd::IsProcessRunning() const
{
    if (m_RunningPtr)
        return *m_RunningPtr;
    return m_Calls->begun.load() != m_Calls->ended.load();
}

char* ZCProcessMemoryBackEnd::GetPassiveCoefsPtr() const
{
    return m_Result.fCoefficientBanks[1 - m_Bank->load()];
}

const ZCProcessMemoryBackEnd::ChildVec& ZCProcessMemoryBackEnd::GetActiveChildrenVec() const
{
    return m_Children[m_ActiveChildren.load()];
}

const ZCProcessMemoryBackEnd::ChildVec& ZCProcessMemoryBackEnd::GetPassiveChildrenVec() const
{
    return m_Children[1 - m_ActiveChildren.load()];
}

__attribute__((hot)) void ZCProcessMemoryBackEnd::PreProcess()
{
    // Counted before the bank and list are read: a control-side switch that this call misses is
    // then sure to see the call as begun and wait for it (all sequentially consistent).
    m_Calls->begun.fetch_add(1);
    // The bank and the list index are taken once per call, so a switch halfway through does not
    // change what the top unit reads in that call.
    m_CallCoefs = m_Result.fCoefficientBanks[m_Bank->load()];
    m_CallChildren = m_ActiveChildren.load();
}

__attribute__((hot)) void ZCProcessMemoryBackEnd::PrefetchSelf() const
{
    // The members PreProcess, PostProcess and the bank reads touch: the first lines of the object
    // (a child's calls are counted in its top unit's, whose lines its parent's call has).
    const char* const end = reinterpret_cast<const char*>(&m_Children);
    for (const char* line = reinterpret_cast<const char*>(this); line < end; line += 64)
        __builtin_prefetch(line, 1, 3);
    // The loop steps from the object's address, which may lie inside a cache line. If that is 32
    // bytes into a line and the members span 100 bytes, the loop touches two lines and this
    // fetches the third.
    __builtin_prefetch(end - 1, 1, 3);
}

// Level 0 fetches the active bank, the states and the external table. Any other level reads that
// table to reach the buffers, so it gains most when level 0 has run before it.
__attribute__((hot)) void ZCProcessMemoryBackEnd::PrefetchCallData(int level) const
{
    const ZPAPI_1::ExternStruct* externs = m_Result.fExternTable;
    if (level == 0)
    {
        // A relaxed load is enough for a hint: a stale index costs time, not correctness.
        __builtin_prefetch(m_Result.fCoefficientBanks[m_Bank->load(std::memory_order_relaxed) != 0 ? 1 : 0],
                           0, 3);
        __builtin_prefetch(m_Result.fStates, 1, 3);
        __builtin_prefetch(externs, 0, 3);
        return;
    }
    // The first external buffers (a chainer's tables come first), two lines each.
    const size_t count = std::min<size_t>(m_ExternalBuffers.size(), 4);
    for (size_t i = 0; externs != nullptr && i < count; ++i)
        if (const char* data = static_cast<const char*>(externs[i].pData))
        {
            __builtin_prefetch(data, 0, 3);
            __builtin_prefetch(data + 64, 0, 3);
        }
}

// During a call a top unit returns the bank taken in PreProcess, so a switch does not show until
// the next call. A child reads the live index, because its calls are counted in the top unit's
// counters.
__attribute__((hot)) char* ZCProcessMemoryBackEnd::GetActiveCoefsPtr() const
{
    if (m_Calls == &m_OwnCalls &&
        m_OwnCalls.begun.load(std::memory_order_relaxed) != m_OwnCalls.ended.load(std::memory_order_relaxed))
        return m_CallCoefs;
    return m_Result.fCoefficientBanks[m_Bank->load()];
}

__attribute__((hot)) ExternStruct* ZCProcessMemoryBackEnd::GetExternsPtr(unsigned long index) const
{
    if (!m_Result.fExternTable || index >= m_ExternalBuffers.size())
        return nullptr;
    return m_Result.fExternTable + index;
}

__attribute__((hot)) void ZCProcessMemoryBackEnd::PostProcess()
{
    // The copy is made before the call counts as ended, so a control-side wait covers it too.
    CopyStatesSavedSelf();
    // The children are walked only once a child's saved states have been asked for; until then
    // their copies cost the call nothing.
    if (m_Calls->childStatesRead.load(std::memory_order_acquire))
        for (ZCProcessMemoryBackEnd* child : m_Children[m_CallChildren])
            child->FinishChildCall();
    // Calls of a unit run one at a time, so this count has one writer: a store released after the
    // call's work does what a switch waits for, without the locked add, which would first wait for
    // every store the call left in flight.
    m_Calls->ended.store(m_Calls->ended.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

__attribute__((hot)) void ZCProcessMemoryBackEnd::FinishChildCall()
{
    CopyStatesSavedSelf();
    // The list as it is now: one switched in during the call is kept until calls begun before the
    // next switch have ended, and a child taken out of the old one is freed only after this call.
    for (ZCProcessMemoryBackEnd* child : m_Children[m_ActiveChildren.load()])
        child->FinishChildCall();
}

// Copies the full state area of the unit and its descendants, whatever ranges have been
// registered.
void ZCProcessMemoryBackEnd::CopyStatesSaved()
{
    CopyStateWords(0, m_Result.fStateBytes / 4);
    for (ZCProcessMemoryBackEnd* child : GetActiveChildrenVec())
        child->CopyStatesSaved();
}

// Copies only the registered range; while that is empty, CopyStateWords returns at once.
void ZCProcessMemoryBackEnd::CopyStatesSavedSelf()
{
    CopyStateWords(m_SavedFirst.load(std::memory_order_acquire), m_SavedEnd.load(std::memory_order_acquire));
}

// Positions are in words and the end is exclusive: 8 to 12 copies 16 bytes from byte 32. The end
// is cut to the state size, and without double buffering nothing is copied.
void ZCProcessMemoryBackEnd::CopyStateWords(long first, long end) const
{
    end = std::min(end, m_Result.fStateBytes / 4);
    if (!m_StatesDoubleBuffered || !m_Result.fStates || !m_Result.fSavedStates || first < 0 || first >= end)
        return;
    std::memcpy(m_Result.fSavedStates + first * 4, m_Result.fStates + first * 4, size_t(end - first) * 4);
}

// Widens the one registered range and never narrows it. Asking for words 8 to 12 and then 100 to
// 104 gives 8 to 104, gap included.
void ZCProcessMemoryBackEnd::KeepSavedStates(long first, long end) const
{
    if (first >= end)
        return;
    long seen = m_SavedFirst.load();
    // A failed exchange reloads seen, so the loop ends as soon as another thread has set an equal
    // or lower start.
    while (first < seen && !m_SavedFirst.compare_exchange_weak(seen, first))
    {
    }
    seen = m_SavedEnd.load();
    while (end > seen && !m_SavedEnd.compare_exchange_weak(seen, end))
    {
    }
    // Tells the top unit's PostProcess that it now has to visit the children.
    if (m_Calls != &m_OwnCalls)
        m_Calls->childStatesRead.store(true, std::memory_order_release);
    // Copies at once, so the caller gets current words without waiting for the next call to end.
    CopyStateWords(first, end);
}

// Registers the whole state area, so from now on each finished call copies all of it.
char* ZCProcessMemoryBackEnd::GetReadStatesPtr() const
{
    KeepSavedStates(0, m_Result.fStateBytes / 4);
    return m_Result.fSavedStates;
}

void ZCProcessMemoryBackEnd::SwitchCoefs()
{
    // An unmarked unit's requested bank still equals its active one, so the recursive switch
    // leaves it where it is.
    m_Bank->store(m_RequestedBank);
}

void ZCProcessMemoryBackEnd::RecursiveSwitchCoefs()
{
    SwitchCoefs();
    for (ZCProcessMemoryBackEnd* child : GetActiveChildrenVec())
        child->RecursiveSwitchCoefs();
}

void ZCProcessMemoryBackEnd::SwitchChildren()
{
    m_ActiveChildren.store(m_RequestedChildren);
}

// Must run only after the calls begun before the switch have ended, since they may still read the
// bank overwritten here. Unmarked units are left alone, which keeps words waiting in their passive
// banks.
void ZCProcessMemoryBackEnd::CopyCoefsActiveToPassive()
{
    if (m_SwitchMarked)
    {
        char* active = m_Result.fCoefficientBanks[m_Bank->load()];
        char* passive = GetPassiveCoefsPtr();
        if (active && passive && m_Result.fCoefficientBytes != 0)
            std::memcpy(passive, active, static_cast<size_t>(m_Result.fCoefficientBytes));
        m_SwitchMarked = false;
    }
    for (ZCProcessMemoryBackEnd* child : GetActiveChildrenVec())
        child->CopyCoefsActiveToPassive();
}

void ZCProcessMemoryBackEnd::CopyChildrenActiveToPassive()
{
    m_Children[1 - m_ActiveChildren.load()] = m_Children[m_ActiveChildren.load()];
}

// The order is switch, wait, copy. Copying before the wait would change a list that a running call
// may be walking; without the copy the next change would start from an outdated list.
void ZCProcessMemoryBackEnd::WaitForChildrenSwitch()
{
    m_RequestedChildren = 1 - m_ActiveChildren.load();
    SwitchChildren();
    WaitForCallsBegunBefore();
    CopyChildrenActiveToPassive();
}

// Must not be called from inside a process call of the same top unit: that call could not end, and
// the loop would wait for it forever.
void ZCProcessMemoryBackEnd::WaitForCallsBegunBefore() const
{
    // Calls of a unit run one at a time, so once as many calls have ended as had begun when the
    // switch was stored, none of them can still hold what was switched away.
    const uint64_t begun = m_Calls->begun.load();
    // With 7 begun and 6 ended this waits for the seventh to end. An eighth begun meanwhile is not
    // waited for, since it already reads the switched index.
    while (m_Calls->ended.load() < begun)
        std::this_thread::yield();
}

} // namespace zxZefraV9_7
