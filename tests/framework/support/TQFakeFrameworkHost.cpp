// TQFakeFrameworkHost: the selectors a framework plug-in sends, over simulated process memory.
#include "tests/framework/support/TQFakeFrameworkHost.h"

#include "hosting/shared/converters/ZUDSPConverters.h"

#include <algorithm>
#include <cstring>

namespace tq_framework_test
{

using namespace zxZefraV9_7;

// Serves plug-in selectors by turning the reference back into the instance, logging the call and
// handing it to Dispatch. Buffer headers go through a cycle: selector 5 makes one through
// NewHeader, 3 links chains, 0 and 1 run them through Execute, and 4 returns their slots.
// NewHeader and Execute both rely on Target to find the addressed words and check the range.
// Memory has to be sized before headers are made, because a header may point straight into it. The
// pool gets its full size here and is not resized afterwards, so header addresses stay valid.
TQFakeFrameworkHost::TQFakeFrameworkHost(size_t headerPool) : m_Slots(headerPool) {}

TQFakeFrameworkHost::~TQFakeFrameworkHost() = default;

int TQFakeFrameworkHost::CallBack(int selector, long refCon, void* first, void* second, void* third)
{
    TQFakeFrameworkHost* host = reinterpret_cast<TQFakeFrameworkHost*>(refCon);
    // Without an instance there is no log to write to, so a zero reference is answered but not
    // recorded.
    if (host == nullptr)
        return -1;
    // The entry goes in before dispatch with answer 0 and is completed afterwards. An index,
    // unlike a reference, stays good if the vector reallocates.
    const size_t at = host->m_Calls.size();
    host->m_Calls.push_back(Call{selector, refCon, first, second, third, 0});
    const int answer = host->Dispatch(selector, first, second, third);
    host->m_Calls[at].answer = answer;
    return answer;
}

// Replaces all contents with zeros but keeps the active bank index, the switch count and the
// external buffers. Both banks get the same size, so an offset valid in one is valid in the other.
// Growing the memory can move it, so headers made earlier may hold stale data pointers.
void TQFakeFrameworkHost::SetUpMemory(size_t coefficientWords, size_t stateWords, size_t codeWords)
{
    m_Banks[0].assign(coefficientWords, 0);
    m_Banks[1].assign(coefficientWords, 0);
    m_States.assign(stateWords, 0);
    m_SavedStates.assign(stateWords, 0);
    m_Code.assign(codeWords, 0);
}

std::vector<int> TQFakeFrameworkHost::Selectors() const
{
    std::vector<int> selectors;
    for (const Call& call : m_Calls)
        selectors.push_back(call.selector);
    return selectors;
}

std::vector<TQFakeFrameworkHost::Call> TQFakeFrameworkHost::CallsOf(int selector) const
{
    std::vector<Call> calls;
    for (const Call& call : m_Calls)
        if (call.selector == selector)
            calls.push_back(call);
    return calls;
}

int TQFakeFrameworkHost::Dispatch(int selector, void* first, void* second, void* third)
{
    // A scripted failure is looked up before any work, so the selector has no effect besides its
    // log entry. Even code 0 suppresses the work: FailSelector(3, 0) answers 0 without joining
    // anything.
    auto failure = m_Failures.find(selector);
    if (failure != m_Failures.end())
        return failure->second;
    switch (selector)
    {
    case 0:
        Execute(static_cast<BUFFER_HEADER*>(first), true);
        return 0;
    case 1:
        Execute(static_cast<BUFFER_HEADER*>(first), false);
        return 0;
    case 3:
    {
        BUFFER_HEADER* a = static_cast<BUFFER_HEADER*>(first);
        BUFFER_HEADER* b = static_cast<BUFFER_HEADER*>(second);
        // A null chain counts as empty, so the result is the other chain, or null if both are.
        // With a = h1, h2 and b = h3, h3 is hung behind h2 and h1 is returned. The chains must not
        // share headers, or the result would loop.
        BUFFER_HEADER* joined = a != nullptr ? a : b;
        if (a != nullptr && b != nullptr)
        {
            BUFFER_HEADER* last = a;
            while (last->next != nullptr)
                last = last->next;
            last->next = b;
        }
        if (third != nullptr)
            *static_cast<BUFFER_HEADER**>(third) = joined;
        return 0;
    }
    case 4:
        FreeChain(static_cast<BUFFER_HEADER*>(first));
        return 0;
    case 5:
        // The answer is 0 even when NewHeader gives null for a bad range or a full pool, so
        // callers must check the returned pointer as well.
        if (third != nullptr)
            *static_cast<BUFFER_HEADER**>(third) =
                first != nullptr ? NewHeader(*static_cast<BUFFER_HEADER*>(first)) : nullptr;
        return 0;
    // The converter selectors hand out a function address as an untyped pointer; the caller must
    // cast it back to the exact signature. Here third has to be a valid destination.
    case 7:
        *static_cast<void**>(third) = reinterpret_cast<void*>(&Double_to_DSP);
        return 0;
    case 8:
        *static_cast<void**>(third) = reinterpret_cast<void*>(&Long_to_DSP);
        return 0;
    case 9:
        *static_cast<void**>(third) = reinterpret_cast<void*>(&DSP_to_Double);
        return 0;
    case 10:
        *static_cast<void**>(third) = reinterpret_cast<void*>(&DSP_to_Long);
        return 0;
    case 11:
        *static_cast<unsigned*>(third) = kNativeHardwareType;
        return 0;
    case 12:
        *static_cast<int*>(third) = kNativeWordSize;
        return 0;
    case 13:
        *static_cast<void**>(third) = reinterpret_cast<void*>(&Double_to_DSPFix);
        return 0;
    case 14:
        *static_cast<void**>(third) = reinterpret_cast<void*>(&DSPFix_to_Double);
        return 0;
    case 20:
        *static_cast<void**>(third) = reinterpret_cast<void*>(&Double_to_DNative);
        return 0;
    case 21:
        *static_cast<void**>(third) = reinterpret_cast<void*>(&DNative_to_Double);
        return 0;
    // These selectors are accepted without any effect, and their pointers are left untouched.
    case 16:
    case 17:
    case 18:
    case 30:
    case 31:
    case 34:
    case 36:
    case 52:
        return 0;
    default:
        return -1;
    }
}

// Coefficients resolve to the passive bank for reads and writes alike; forRead matters just for
// states.
int32_t* TQFakeFrameworkHost::Target(const BUFFER_HEADER& header, bool forRead)
{
    std::vector<int32_t>* memory = nullptr;
    switch (header.memorySpace)
    {
    case kStates:
        memory = forRead && m_DoubleBufferedStates ? &m_SavedStates : &m_States;
        break;
    case kCoefficients:
        memory = &m_Banks[1 - m_ActiveBank];
        break;
    case kCode:
        memory = &m_Code;
        break;
    case kExternalX:
        if (header.externalIndex >= 0 && size_t(header.externalIndex) < m_ExternalX.size())
            memory = &m_ExternalX[size_t(header.externalIndex)];
        break;
    case kExternalY:
        if (header.externalIndex >= 0 && size_t(header.externalIndex) < m_ExternalY.size())
            memory = &m_ExternalY[size_t(header.externalIndex)];
        break;
    default:
        break;
    }
    // Negative values are ruled out before the casts, which would turn them into huge sizes. With
    // 8 words, offset 6 and count 2 fit exactly, while count 3 gives null.
    if (memory == nullptr || header.offset < 0 || header.count < 0 ||
        size_t(header.offset) + size_t(header.count) > memory->size())
        return nullptr;
    return memory->data() + header.offset;
}

TQFakeFrameworkHost::BUFFER_HEADER* TQFakeFrameworkHost::NewHeader(const BUFFER_HEADER& pattern)
{
    // Modes 2 and 4 carry their own words until Execute applies them; other modes work directly on
    // process memory.
    const bool inHeader = pattern.accessMode == 2 || pattern.accessMode == 4;
    // Resolved before a slot is taken, so a rejected pattern uses up nothing from the pool.
    int32_t* target = Target(pattern, pattern.accessMode == 1);
    if (target == nullptr)
        return nullptr;
    auto free = std::find_if(m_Slots.begin(), m_Slots.end(), [](const Slot& s) { return !s.live; });
    if (free == m_Slots.end())
        return nullptr;
    Slot& slot = *free;
    slot.live = true;
    ++m_Live;
    slot.header = pattern;
    // The pattern may be part of a chain; the new header must start as a chain of one.
    slot.header.next = nullptr;
    if (!inHeader)
        slot.header.data = target;
    else if (pattern.count <= kInlineWords)
    {
        // Slots are reused, so words from an earlier header have to be wiped. Count 10 still lands
        // here; 11 takes the vector.
        std::fill(std::begin(slot.inlineData), std::end(slot.inlineData), 0);
        slot.header.data = slot.inlineData;
    }
    else
    {
        slot.data.assign(size_t(pattern.count), 0);
        slot.header.data = slot.data.data();
    }
    return &slot.header;
}

// Matches by address, so a copy of a pool header is not recognised.
TQFakeFrameworkHost::Slot* TQFakeFrameworkHost::SlotOf(const BUFFER_HEADER* header)
{
    for (Slot& slot : m_Slots)
        if (&slot.header == header)
            return &slot;
    return nullptr;
}

void TQFakeFrameworkHost::FreeChain(BUFFER_HEADER* chain)
{
    while (chain != nullptr)
    {
        BUFFER_HEADER* next = chain->next;
        Slot* slot = SlotOf(chain);
        // Foreign or already freed headers are passed over, which keeps m_Live from dropping twice
        // for one slot. The walk still follows their next pointer.
        if (slot != nullptr && slot->live)
        {
            slot->live = false;
            slot->data.clear();
            --m_Live;
        }
        chain = next;
    }
}

void TQFakeFrameworkHost::Execute(BUFFER_HEADER* chain, bool realTime)
{
    bool switchBanks = false;
    for (BUFFER_HEADER* h = chain; h != nullptr; h = h->next)
    {
        // A header out of range is skipped whole, so its switch flag does not count either.
        int32_t* memory = Target(*h, h->accessMode == 1);
        if (memory == nullptr)
            continue;
        // A fill spreads the first data word over the whole range. An exchange leaves the old
        // memory words in the header, so running it a second time restores them.
        if (h->accessMode == 4)
            std::fill(memory, memory + h->count, h->data[0]);
        else if (h->accessMode == 2)
            for (int32_t i = 0; i < h->count; ++i)
                std::swap(memory[i], h->data[i]);
        if (h->memorySpace == kCoefficients && h->switchFlag == 1)
            switchBanks = true;
    }
    // Waits for the end of the chain so that all writes reach the same bank, and switches once
    // however many headers ask. Selector 1 passes realTime false and never switches.
    if (realTime && switchBanks)
    {
        // The audio side takes the passive bank at its next block (at once when not processing);
        // the new active bank is then copied to the passive one.
        m_ActiveBank = 1 - m_ActiveBank;
        ++m_BankSwitches;
        // With bank 0 active, writes went to bank 1; now 1 is active and bank 0 becomes its copy.
        // Without this, later partial writes would build on outdated coefficients.
        m_Banks[1 - m_ActiveBank] = m_Banks[m_ActiveBank];
    }
}

} // namespace tq_framework_test
