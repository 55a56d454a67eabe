// ZCProcessMemoryFrontEnd: how a plug-in's requests on its process memory are made, chained and
// disposed, whatever keeps the memory.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "process/api/ZPProcessAPI.h"

namespace zxZefraV9_7
{

class ZCProcessMemoryFrontEnd
{
public:
    ZCProcessMemoryFrontEnd() = default;
    virtual ~ZCProcessMemoryFrontEnd() = default;

    // A header made from the template, or null when none can be made.
    virtual ZPAPI_1::BUFFER_HEADER* CreateNewBuffer(const ZPAPI_1::BUFFER_HEADER* pattern) = 0;
    // The second chain linked after the first; either may be null.
    virtual ZPAPI_1::BUFFER_HEADER* ChainBuffers(ZPAPI_1::BUFFER_HEADER* first,
                                                 ZPAPI_1::BUFFER_HEADER* second) const = 0;
    virtual void DisposeBufferChain(ZPAPI_1::BUFFER_HEADER* chain) = 0;
    virtual ZPAPI_1::BUFFER_HEADER* CreateNewBufferForChild(long allocationID,
                                                            const ZPAPI_1::BUFFER_HEADER* pattern) = 0;
    virtual void DisposeBufferChainForChild(long allocationID, ZPAPI_1::BUFFER_HEADER* chain) = 0;
    virtual void DisposeBufferSingle(ZPAPI_1::BUFFER_HEADER* header) = 0;

    // Cut at 31 characters.
    void SetOwnerName(const char* name) { m_OwnerName = name ? name : ""; }
    const ZCFixedString<31>& GetOwnerName() const { return m_OwnerName; }

private:
    ZCFixedString<31> m_OwnerName;
};

} // namespace zxZefraV9_7
