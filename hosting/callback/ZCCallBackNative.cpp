// ZCCallBackNative: memory messages to the process memory, converters from the host.
#include "hosting/callback/ZCCallBackNative.h"

#include "hosting/shared/converters/ZUDSPConverters.h"
#include "hosting/memory/ZCProcessMemoryNative.h"

namespace zxZefraV9_7
{

// Answers buffer and memory messages by calling m_Memory, the process memory of the instance, and
// answers converter messages by storing the address of a conversion function in the caller's
// variable. The ForChild versions take the same route with an allocation id in front. The getters
// skip a null out pointer, and the two creating operations give a buffer back to the memory when
// the caller supplied nowhere to put it.
void ZCCallBackNative::Execute_RealTime(BUFFER_HEADER* chain)
{
    m_Memory.ExecuteAndSwitchCoefs(chain);
}
void ZCCallBackNative::Execute_StandBy(BUFFER_HEADER* chain)
{
    // Stand-by differs from real time only in this call: the chain is executed without switching
    // the coefs.
    m_Memory.ExecuteDontSwitchCoefs(chain);
}

ZCCallBackNative::BUFFER_HEADER* ZCCallBackNative::ChainBuffers(BUFFER_HEADER* first, BUFFER_HEADER* second)
{
    return m_Memory.ChainBuffers(first, second);
}

void ZCCallBackNative::DisposeBuffer(BUFFER_HEADER* chain)
{
    m_Memory.DisposeBufferChain(chain);
}

void ZCCallBackNative::CreateNewBuffer(BUFFER_HEADER* pattern, BUFFER_HEADER** header)
{
    // The buffer is created before header is looked at, so a slot may already be taken when header
    // turns out to be null.
    BUFFER_HEADER* created = m_Memory.CreateNewBuffer(pattern);
    if (header)
        *header = created;
    else
        m_Memory.DisposeBufferSingle(created); // nowhere to hand it: do not leak the slot
}

void ZCCallBackNative::GetConvertFrac(ZTConvert* out)
{
    if (out)
        *out = Double_to_DSP;
}
void ZCCallBackNative::GetConvertInt(ZTConvertInt* out)
{
    if (out)
        *out = Long_to_DSP;
}
void ZCCallBackNative::GetUnConvertFrac(ZTUnConvert* out)
{
    if (out)
        *out = DSP_to_Double;
}
void ZCCallBackNative::GetUnConvertInt(ZTUnConvertInt* out)
{
    if (out)
        *out = DSP_to_Long;
}
void ZCCallBackNative::GetHardwareType(unsigned int* type)
{
    // The same fixed number is given whatever the instance or its memory, so plug-ins on this
    // callback see one hardware type.
    if (type)
        *type = 3504;
}
void ZCCallBackNative::GetWordSize(int* size)
{
    if (size)
        *size = 4;
}
void ZCCallBackNative::GetConvertFix(ZTConvert* out)
{
    if (out)
        *out = Double_to_DSPFix;
}
void ZCCallBackNative::GetUnConvertFix(ZTUnConvert* out)
{
    if (out)
        *out = DSPFix_to_Double;
}
void ZCCallBackNative::GetConvertDFrac(ZTConvertD* out)
{
    if (out)
        *out = Double_to_DNative;
}
void ZCCallBackNative::GetUnConvertDFrac(ZTUnConvertD* out)
{
    // Must stay the inverse of the function given by GetConvertDFrac, since a plug-in may fetch
    // both and convert back and forth.
    if (out)
        *out = DNative_to_Double;
}
void ZCCallBackNative::CopyStatesSaved()
{
    m_Memory.CopyStatesSaved();
}

void ZCCallBackNative::AllocateProcessMemoryForChild(ZSProcessMemoryRequest* request,
                                                     ZSProcessMemoryAllocationResult* result)
{
    m_Memory.AllocateProcessMemoryForChild(request, result);
}

void ZCCallBackNative::DisposeProcessMemoryForChild(long id)
{
    m_Memory.DeallocateProcessMemoryForChild(id);
}

void ZCCallBackNative::CreateNewBufferForChild(long id, BUFFER_HEADER* pattern, BUFFER_HEADER** header)
{
    BUFFER_HEADER* created = m_Memory.CreateNewBufferForChild(id, pattern);
    // A failed creation is stored as null, so the caller has to test *header. The same id must be
    // used for the disposal, because the buffer belongs to that child's allocation.
    if (header)
        *header = created;
    else if (created)
        m_Memory.DisposeBufferChainForChild(id, created);
}

void ZCCallBackNative::DisposeBufferForChild(long id, BUFFER_HEADER* chain)
{
    m_Memory.DisposeBufferChainForChild(id, chain);
}
void ZCCallBackNative::Execute_StandByForChild(long id, BUFFER_HEADER* chain)
{
    m_Memory.ExecuteDontSwitchCoefsForChild(id, chain);
}
void ZCCallBackNative::Execute_RealTimeForChild(long id, BUFFER_HEADER* chain)
{
    m_Memory.ExecuteAndSwitchCoefsForChild(id, chain);
}

} // namespace zxZefraV9_7
