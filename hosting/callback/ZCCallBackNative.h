// ZCCallBackNative: the host callback of a natively processed plug-in: buffer, memory and converter
// messages are answered in the process, from the instance's process memory.
#pragma once

#include "hosting/callback/ZCCallBackCommon.h"

namespace zxZefraV9_7
{

// Declares the callback that serves buffer, child-memory and converter messages from one
// ZCProcessMemoryNative, held by reference. Messages without an override here, such as
// SwitchBuffers or GetSampleRate, keep the forwarding behaviour of ZCCallBackCommon.
class ZCProcessMemoryNative;

// Keeps no processing state of its own: what one message changes and a later one sees lies in the
// process memory.
class ZCCallBackNative : public ZCCallBackCommon
{
public:
    // Binds the memory without taking ownership, so it must outlive this callback and any message
    // still arriving at it.
    explicit ZCCallBackNative(ZCProcessMemoryNative& memory) : m_Memory(memory) {}

    void Execute_RealTime(BUFFER_HEADER* chain) override;
    void Execute_StandBy(BUFFER_HEADER* chain) override;
    BUFFER_HEADER* ChainBuffers(BUFFER_HEADER* first, BUFFER_HEADER* second) override;
    void DisposeBuffer(BUFFER_HEADER* chain) override;
    void CreateNewBuffer(BUFFER_HEADER* pattern, BUFFER_HEADER** header) override;
    void GetConvertFrac(ZTConvert* out) override;
    void GetConvertInt(ZTConvertInt* out) override;
    void GetUnConvertFrac(ZTUnConvert* out) override;
    void GetUnConvertInt(ZTUnConvertInt* out) override;
    void GetHardwareType(unsigned int* type) override;
    void GetWordSize(int* size) override;
    void GetConvertFix(ZTConvert* out) override;
    void GetUnConvertFix(ZTUnConvert* out) override;
    void GetConvertDFrac(ZTConvertD* out) override;
    void GetUnConvertDFrac(ZTUnConvertD* out) override;
    void CopyStatesSaved() override;
    void AllocateProcessMemoryForChild(ZSProcessMemoryRequest* request,
                                       ZSProcessMemoryAllocationResult* result) override;
    void DisposeProcessMemoryForChild(long allocationID) override;
    void CreateNewBufferForChild(long allocationID, BUFFER_HEADER* pattern, BUFFER_HEADER** header) override;
    void DisposeBufferForChild(long allocationID, BUFFER_HEADER* chain) override;
    void Execute_StandByForChild(long allocationID, BUFFER_HEADER* chain) override;
    void Execute_RealTimeForChild(long allocationID, BUFFER_HEADER* chain) override;

    // Gives modifiable access even through a const callback, because const covers the reference
    // and not the memory behind it.
    ZCProcessMemoryNative& GetProcessMemory() const { return m_Memory; }

private:
    // A reference cannot be rebound, so the callback stays with one memory for life and cannot be
    // copy-assigned.
    ZCProcessMemoryNative& m_Memory;
};

} // namespace zxZefraV9_7
