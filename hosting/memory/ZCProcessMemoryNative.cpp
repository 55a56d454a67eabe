// ZCProcessMemoryNative: the header pool, claimed slot by slot with a compare-and-swap.
#include "hosting/memory/ZCProcessMemoryNative.h"

#include "hosting/instances/ZCPluginInstanceProxy.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <sys/mman.h>

#include <cstring>
#include <new>
#include <type_traits>

namespace zxZefraV9_7
{
using ZPAPI_1::BUFFER_HEADER;

namespace
{
constexpr int32_t kModeExchange = 2;
constexpr int32_t kModeFill = 4;
} // namespace

size_t ZCProcessMemoryNative::PoolBytes()
{
    return size_t(kPoolSize) * (sizeof(Slot) + sizeof(std::atomic<int>));
}

ZCProcessMemoryNative::ZCProcessMemoryNative() = default;

ZCProcessMemoryNative::~ZCProcessMemoryNative()
{
    Slot* pool = m_Slots.load(std::memory_order_acquire);
    if (pool == nullptr)
        return;
    // Exchange headers a plug-in never disposed may still own their heap blocks.
    std::atomic<int>* locks = LocksOf(pool);
    for (int i = 0; i < kPoolSize; ++i)
        if (locks[i].load() != 0)
            DisposeBufferSingle(&pool[i].header);
    munmap(pool, PoolBytes());
}

ZCProcessMemoryNative::Slot* ZCProcessMemoryNative::Pool()
{
    static_assert(sizeof(Slot) % alignof(std::atomic<int>) == 0, "the locks follow the slots");
    static_assert(std::is_trivially_copyable<Slot>::value, "a zero page is a free slot");
    Slot* pool = m_Slots.load(std::memory_order_acquire);
    if (pool != nullptr)
        return pool;
    // A fresh anonymous mapping reads as zeros: every lock free, and a slot's contents are written
    // whole when it is taken.
    void* mapped = mmap(nullptr, PoolBytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    Slot* fresh = static_cast<Slot*>(mapped);
    if (m_Slots.compare_exchange_strong(pool, fresh, std::memory_order_acq_rel))
        return fresh;
    munmap(mapped, PoolBytes()); // another thread mapped it first
    return pool;
}

std::atomic<int>* ZCProcessMemoryNative::LocksOf(Slot* pool) const
{
    return reinterpret_cast<std::atomic<int>*>(reinterpret_cast<char*>(pool) + kPoolSize * sizeof(Slot));
}

ZCProcessMemoryBackEnd* ZCProcessMemoryNative::NewZCProcessMemoryObj()
{
    try
    {
        return new ZCProcessMemoryNative;
    }
    catch (...)
    {
        return nullptr;
    }
}

void ZCProcessMemoryNative::ResetSlot(Slot& slot)
{
    std::memset(&slot, 0, sizeof slot);
    slot.header.data = nullptr;
    slot.header.next = nullptr;
    slot.header.memorySpace = -1;
    slot.header.accessMode = -1;
    slot.header.switchFlag = -1;
}

ZCProcessMemoryNative::Slot* ZCProcessMemoryNative::SlotOf(BUFFER_HEADER* header)
{
    Slot* pool = m_Slots.load(std::memory_order_acquire);
    const char* at = reinterpret_cast<const char*>(header);
    const char* first = reinterpret_cast<const char*>(pool);
    if (!header || !pool || at < first || at >= first + kPoolSize * sizeof(Slot) ||
        (at - first) % sizeof(Slot) != 0)
        return nullptr;
    return &pool[(at - first) / sizeof(Slot)];
}

int ZCProcessMemoryNative::GetProcessMemoryRequestsFromPlugin(ZCPluginInstanceProxy& proxy)
{
    int err = -1;
    try
    {
        ZSProcessMemoryRequest request;
        std::memset(&request, 0, sizeof request);
        request = GetProcessMemoryRequest();
        err = proxy.GetPluginInfo(kGetPluginInfoType_processMemoryRequests, &request, 0);
        if (err != 0)
            return err;
        std::strncpy(request.fOwnerName, proxy.GetShortName().c_str(), sizeof request.fOwnerName - 1);
        request.fOwnerName[sizeof request.fOwnerName - 1] = 0;
        SetProcessMemoryRequest(request);
        return 0;
    }
    catch (...)
    {
        return err != 0 ? err : -1;
    }
}

int ZCProcessMemoryNative::AllocateProcessMemoryForPlugin(ZCPluginInstanceProxy& proxy)
{
    int err = GetProcessMemoryRequestsFromPlugin(proxy);
    if (err != 0)
        return err;
    if (AllocateProcessMemory() != 0)
        return -1;
    const ZSProcessMemoryAllocationResult& result = GetProcessMemoryAllocationResult();
    if (result.fNumExternalBuffers > 0)
        err = proxy.SetPluginInfo(kSetPluginInfoType_ExternalBuffers, result.fExternalBuffers,
                                  result.fNumExternalBuffers);
    return err;
}

BUFFER_HEADER* ZCProcessMemoryNative::CreateNewBuffer(const BUFFER_HEADER* pattern)
{
    return TakeHeader(pattern, *this);
}

BUFFER_HEADER* ZCProcessMemoryNative::TakeHeader(const BUFFER_HEADER* pattern,
                                                 const ZCProcessMemoryNative& owner)
{
    Slot* pool = pattern ? Pool() : nullptr;
    if (!pool)
        return nullptr;
    std::atomic<int>* locks = LocksOf(pool);
    const int start = m_FreeHint.load(std::memory_order_relaxed);
    for (int k = 0; k < kPoolSize; ++k)
    {
        const int i = (start + k) % kPoolSize;
        int expected = 0;
        // The hinted slot is tried at once, as it is most often free: the first touch of a fresh
        // pool is then a write. A read first would map the shared zero page, only for the write to
        // replace it, which flushes the page from every thread's TLB.
        if ((k > 0 && locks[i].load(std::memory_order_relaxed) != 0) ||
            !locks[i].compare_exchange_strong(expected, 1, std::memory_order_acquire))
            continue;
        m_FreeHint.store((i + 1) % kPoolSize, std::memory_order_relaxed);
        Slot& slot = pool[i];
        BUFFER_HEADER& header = slot.header;
        header = *pattern;
        header.next = nullptr;
        if (header.accessMode == kModeFill)
            header.data = slot.inlineData;
        else if (header.accessMode == kModeExchange)
        {
            if (header.count <= kInlineWords)
                header.data = slot.inlineData;
            else
                header.data = new (std::nothrow) int32_t[static_cast<size_t>(header.count)];
        }
        else
            header.data = owner.DirectTarget(header, header.accessMode);
        return &header;
    }
    return nullptr;
}

BUFFER_HEADER* ZCProcessMemoryNative::ChainBuffers(BUFFER_HEADER* first, BUFFER_HEADER* second) const
{
    if (!first)
        return second;
    if (!second)
        return first;
    BUFFER_HEADER* last = first;
    while (last->next)
        last = last->next;
    last->next = second;
    return first;
}

void ZCProcessMemoryNative::DisposeBufferSingle(BUFFER_HEADER* header)
{
    Slot* slot = SlotOf(header);
    if (!slot)
        return;
    Slot* pool = m_Slots.load(std::memory_order_relaxed);
    const int index = int(slot - pool);
    std::atomic<int>* locks = LocksOf(pool);
    if (locks[index].load(std::memory_order_relaxed) == 0)
        return;
    if (header->accessMode == kModeExchange && header->count > kInlineWords &&
        header->data != slot->inlineData)
        delete[] header->data;
    ResetSlot(*slot);
    locks[index].store(0, std::memory_order_release);
    m_FreeHint.store(index, std::memory_order_relaxed);
}

void ZCProcessMemoryNative::GiveBack(BUFFER_HEADER* header)
{
    if (SlotOf(header) != nullptr)
        DisposeBufferSingle(header);
    else if (auto* child =
                 dynamic_cast<ZCProcessMemoryNative*>(FindChildByAllocationID(header->allocationID)))
        child->GiveBack(header);
}

void ZCProcessMemoryNative::DisposeBufferChain(BUFFER_HEADER* chain)
{
    while (chain)
    {
        BUFFER_HEADER* next = chain->next;
        GiveBack(chain);
        chain = next;
    }
}

BUFFER_HEADER* ZCProcessMemoryNative::CreateNewBufferForChild(long allocationID, const BUFFER_HEADER* pattern)
{
    // From this unit's pool, aimed at the child's memory: a chain's slots are written through
    // headers their chainer takes and gives back at once, so they need no pool of their own.
    auto* child = dynamic_cast<ZCProcessMemoryNative*>(FindChildByAllocationID(allocationID));
    return child ? TakeHeader(pattern, *child) : nullptr;
}

void ZCProcessMemoryNative::DisposeBufferChainForChild(long, BUFFER_HEADER* chain)
{
    // Each header goes back to the pool that holds it, also when the child it was for is gone.
    DisposeBufferChain(chain);
}

} // namespace zxZefraV9_7
