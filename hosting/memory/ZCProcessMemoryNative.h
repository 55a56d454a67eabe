// ZCProcessMemoryNative: the process memory of an in-process plug-in (or of a child unit it hosts),
// with a lock-free pool of 1024 request headers, each with an inline data area of 10 words, which
// serves the unit's children's headers too.
#pragma once

#include "hosting/memory/ZCProcessMemoryBackEnd.h"
#include "hosting/memory/ZCProcessMemoryFrontEnd.h"

#include <atomic>

namespace zxZefraV9_7
{

class ZCPluginInstanceProxy;

class ZCProcessMemoryNative : public ZCProcessMemoryBackEnd, public ZCProcessMemoryFrontEnd
{
public:
    static constexpr int kPoolSize = 1024;
    static constexpr int kInlineWords = 10;

    ZCProcessMemoryNative();
    ~ZCProcessMemoryNative() override;

    ZCProcessMemoryBackEnd* NewZCProcessMemoryObj() override;

    // The plug-in's request ('PmRq'), the allocation, and the external buffers handed back ('exbf'):
    // the first non-zero result; -1 when the block cannot be laid out.
    int AllocateProcessMemoryForPlugin(ZCPluginInstanceProxy& proxy);
    // Asks the plug-in to fill the request in place; its owner name becomes the proxy's short name.
    int GetProcessMemoryRequestsFromPlugin(ZCPluginInstanceProxy& proxy);

    ZPAPI_1::BUFFER_HEADER* CreateNewBuffer(const ZPAPI_1::BUFFER_HEADER* pattern) override;
    ZPAPI_1::BUFFER_HEADER* ChainBuffers(ZPAPI_1::BUFFER_HEADER* first,
                                         ZPAPI_1::BUFFER_HEADER* second) const override;
    void DisposeBufferChain(ZPAPI_1::BUFFER_HEADER* chain) override;
    ZPAPI_1::BUFFER_HEADER* CreateNewBufferForChild(long allocationID,
                                                    const ZPAPI_1::BUFFER_HEADER* pattern) override;
    void DisposeBufferChainForChild(long allocationID, ZPAPI_1::BUFFER_HEADER* chain) override;
    void DisposeBufferSingle(ZPAPI_1::BUFFER_HEADER* header) override;

private:
    struct Slot
    {
        ZPAPI_1::BUFFER_HEADER header;
        int32_t inlineData[kInlineWords];
    };

    static void ResetSlot(Slot& slot);
    // A header from this unit's pool for the pattern, its target in the owner's memory (this unit's
    // or a child's).
    ZPAPI_1::BUFFER_HEADER* TakeHeader(const ZPAPI_1::BUFFER_HEADER* pattern,
                                       const ZCProcessMemoryNative& owner);
    // The header back to the pool that holds it: this unit's, or that of the child it names (or of
    // that child's children).
    void GiveBack(ZPAPI_1::BUFFER_HEADER* header);
    Slot* SlotOf(ZPAPI_1::BUFFER_HEADER* header);
    // The pool, mapped the first time a header is asked for; null when it cannot be mapped.
    Slot* Pool();
    std::atomic<int>* LocksOf(Slot* pool) const;

    // The pool and its locks live in a mapping of their own, not in the object: the control side
    // alone uses them, while a chainer's children's objects and memory blocks, which its process
    // calls read, are then allocated side by side instead of one pool's width apart. A child's
    // headers come from its parent's pool, so most units (every slot of a chain) never ask for one:
    // the mapping is made by the first request, and its pages are written only as slots are taken, a
    // zero page being a free slot.
    static size_t PoolBytes();
    std::atomic<Slot*> m_Slots{nullptr};
    // Where the search for a free slot starts: the last one given back, else the one after the last
    // taken, so that headers a plug-in keeps (its meters' reads) are not walked past every time.
    std::atomic<int> m_FreeHint{0};
};

} // namespace zxZefraV9_7
