// ShellHostMemory: the messages, with the header patterns the host copies.
#include "peers/shell/process/ShellHostMemory.h"

#include <cstring>

namespace
{

// Turns each request for process memory into one call of the host callback, with a message number
// and up to three pointer-sized arguments. Pattern builds the template header that the write
// requests send, and the host answers through the last argument. Callers get write headers, may
// join them with Chain, and pass them to an execute or a dispose call. For an external space
// Pattern takes the index from the space number, so 102 gives index 2; any space below 100 gives
// 0.
ZPAPI_1::BUFFER_HEADER Pattern(int32_t space, long allocationID, int32_t offset, int32_t count,
                               bool switchBank)
{
    ZPAPI_1::BUFFER_HEADER h;
    std::memset(&h, 0, sizeof h);
    h.memorySpace = space;
    h.accessMode = 0; // write
    h.switchFlag = switchBank ? 1 : 0;
    h.allocationID = allocationID;
    h.externalIndex =
        space >= ShellHostMemory::kSpaceFirstExtern ? space - ShellHostMemory::kSpaceFirstExtern : 0;
    h.offset = offset;
    h.count = count;
    return h;
}

// Carries an allocation id in a pointer argument as the value itself; it is not an address and
// must not be dereferenced.
const void* Word(long v)
{
    return reinterpret_cast<const void*>(v);
}

} // namespace

int ShellHostMemory::Send(int message, const void* a, const void* b, const void* c) const
{
    // Without a callback nothing is written to the output arguments, so callers that need an
    // answer clear them beforehand.
    if (m_Callback == nullptr)
        return -1;
    return m_Callback(message, m_RefCon, const_cast<void*>(a), const_cast<void*>(b), const_cast<void*>(c));
}

int ShellHostMemory::AllocateChild(ZSProcessMemoryRequest& request,
                                   ZSProcessMemoryAllocationResult& result) const
{
    // Cleared first so that a host that writes nothing is seen as a failure. The tests on the
    // result decide, not the value Send returns.
    std::memset(&result, 0, sizeof result);
    Send(38, &request, nullptr, &result);
    if (result.fCoefficientBanks[0] == nullptr || result.fCoefficientBanks[1] == nullptr ||
        result.fActiveBankIndex == nullptr)
        return -1;
    return 0;
}

void ShellHostMemory::ReleaseChild(long allocationID) const
{
    Send(39, Word(allocationID), nullptr, nullptr);
}

ShellHostMemory::Header* ShellHostMemory::OwnWrite(int32_t space, int32_t offset, int32_t count,
                                                   bool switchBank) const
{
    Header pattern = Pattern(space, m_OwnID, offset, count, switchBank);
    Header* header = nullptr;
    Send(5, &pattern, nullptr, &header);
    // A header without data is given back to the host here, so callers need to test only for null.
    if (header != nullptr && header->data == nullptr)
    {
        Dispose(header);
        return nullptr;
    }
    return header;
}

ShellHostMemory::Header* ShellHostMemory::ChildCoefficientWrite(long allocationID, int32_t offset,
                                                                int32_t count) const
{
    Header pattern = Pattern(kSpaceCoefficients, allocationID, offset, count, true);
    Header* header = nullptr;
    Send(40, Word(allocationID), &pattern, &header);
    if (header != nullptr && header->data == nullptr)
    {
        DisposeChild(allocationID, header);
        return nullptr;
    }
    return header;
}

ShellHostMemory::Header* ShellHostMemory::Chain(Header* first, Header* second) const
{
    // Stays null when the host gives no joined chain.
    Header* joined = nullptr;
    Send(3, first, second, &joined);
    return joined;
}

void ShellHostMemory::ExecuteAndSwitch(Header* chain) const
{
    Send(0, chain, nullptr, nullptr);
}

void ShellHostMemory::ExecuteAndSwitchChild(long allocationID, Header* chain) const
{
    Send(42, Word(allocationID), chain, nullptr);
}

void ShellHostMemory::Dispose(Header* chain) const
{
    Send(4, chain, nullptr, nullptr);
}

void ShellHostMemory::DisposeChild(long allocationID, Header* chain) const
{
    Send(41, Word(allocationID), chain, nullptr);
}
