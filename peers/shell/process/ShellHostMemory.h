// The plug-in shell's side of the host's process memory: every request goes through the host
// callback handed to ZP_InitAlgToHardware (children 38 to 42, own headers 3 to 5, the switch 0).
#pragma once

#include "pluginapi/ZSProcessMemoryAllocationResult.h"
#include "pluginapi/ZSProcessMemoryRequest.h"
#include "process/api/ZPProcessAPI.h"

#include <stdint.h>

class ShellHostMemory
{
public:
    typedef int (*Callback)(int message, long refCon, void* a, void* b, void* c);
    typedef ZPAPI_1::BUFFER_HEADER Header;

    static constexpr int32_t kSpaceCoefficients = 1;
    static constexpr int32_t kSpaceFirstExtern = 100;

    ShellHostMemory(Callback callback, long refCon) : m_Callback(callback), m_RefCon(refCon) {}

    // The allocation id of the chainer's own memory, as its request gave it.
    void SetOwnAllocationID(long id) { m_OwnID = id; }
    long OwnAllocationID() const { return m_OwnID; }

    // 38: 0 and the result, or -1 when the host gave no memory.
    int AllocateChild(ZSProcessMemoryRequest& request, ZSProcessMemoryAllocationResult& result) const;
    // 39
    void ReleaseChild(long allocationID) const;

    // 5: a write header on the chainer's own memory (coefficients, or external buffer `index` when
    // space is kSpaceFirstExtern + index), pointing at the words to write; null on failure.
    Header* OwnWrite(int32_t space, int32_t offset, int32_t count, bool switchBank) const;
    // 40: a coefficient write on the child's passive bank that asks for its switch; null on failure.
    Header* ChildCoefficientWrite(long allocationID, int32_t offset, int32_t count) const;
    // 3
    Header* Chain(Header* first, Header* second) const;
    // 0: executes the chain and switches every bank it asks for, the chainer's and its children's.
    void ExecuteAndSwitch(Header* chain) const;
    // 42: the same for one child's headers.
    void ExecuteAndSwitchChild(long allocationID, Header* chain) const;
    // 4 (any mix of own and child headers) and 41.
    void Dispose(Header* chain) const;
    void DisposeChild(long allocationID, Header* chain) const;

private:
    int Send(int message, const void* a, const void* b, const void* c) const;

    Callback m_Callback;
    long m_RefCon;
    long m_OwnID = 0;
};
