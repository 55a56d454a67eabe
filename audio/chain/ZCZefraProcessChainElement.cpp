// The process call with the unit's active coefficients, states and externals.
#include "audio/chain/ZCZefraProcessChainElement.h"

#include "hosting/memory/ZCProcessMemoryBackEnd.h"

// Supplies the process call that the base class wraps: it hands the native function the buffer
// descriptors together with pointers from the unit's process memory. For a chain block the base
// runs PreProcess, CallProcessFunc and PostProcess in that order, so the pointers are fetched
// while the memory is inside a call. ProcessExternalSource skips the pulling and reordering but
// goes through the same bracket and the same memory.
ZCZefraProcessChainElement::ZCZefraProcessChainElement(
    unsigned int blockSize, ZPAPI_1::ZTProcessFunc function, zxZefraV9_7::ZCProcessMemoryBackEnd* memory,
    int sideChainChannels, ZefraInternalStemsType inputStem, ZefraInternalStemsType outputStem,
    ZCInputSampleSource* sideChainSource, int unitWord, zxZefraV9_7::zxMIDI::ZefraMidiEvent* midiRing,
    unsigned int* readIndex, unsigned int* writeIndex)
    : ZCZefraProcChainElemBase(blockSize, sideChainChannels, inputStem, outputStem, sideChainSource, unitWord,
                               midiRing, readIndex, writeIndex),
      m_Function(function), m_Memory(memory)
{
}

void ZCZefraProcessChainElement::PreProcess()
{
    if (m_Memory != nullptr)
        m_Memory->PreProcess();
}

void ZCZefraProcessChainElement::PostProcess()
{
    if (m_Memory != nullptr)
        m_Memory->PostProcess();
}

void ZCZefraProcessChainElement::Call(ZPAPI_1::ZefraSoundBuf* inputs, int inputCount, int frames,
                                      ZPAPI_1::ZefraSoundBuf* outputs, int outputCount,
                                      ZPAPI_1::sNativeShellInfo* shellInfo)
{
    // Counts as a successful call, so GetSampleData still returns the source's result, with the
    // outputs not written.
    if (m_Function == nullptr)
        return;
    int32_t status = 0;
    // The pointers are asked for in each call and not kept, so the function gets whichever
    // coefficients are active after PreProcess.
    m_Function(inputs, inputCount, frames, outputs, outputCount, &status,
               m_Memory != nullptr ? m_Memory->GetActiveCoefsPtr() : nullptr,
               m_Memory != nullptr ? m_Memory->GetStatesPtr() : nullptr,
               m_Memory != nullptr ? m_Memory->GetExternsPtr(0) : nullptr, shellInfo);
}

void ZCZefraProcessChainElement::CallProcessFunc(ZPAPI_1::ZefraSoundBuf* inputs,
                                                 ZPAPI_1::ZefraSoundBuf* outputs, int outputCount)
{
    // The count covers the side-chain channels only in blocks where GetSampleData appended them.
    Call(inputs, m_CallInputCount, m_ShellInfo.fBlockSize, outputs, outputCount, &m_ShellInfo);
}

void ZCZefraProcessChainElement::CallProcessFunc(ZPAPI_1::ZefraSoundBuf* buffers, int count)
{
    // The same table serves as input and output, so the function overwrites its own input.
    Call(buffers, count, m_ShellInfo.fBlockSize, buffers, count, &m_ShellInfo);
}

void ZCZefraProcessChainElement::ProcessExternalSource(ZPAPI_1::ZefraSoundBuf* buffers, int channels,
                                                       int frames)
{
    if (m_Function == nullptr)
        return;
    // An exception from the function ends in Bracketed and does not reach the caller.
    Bracketed([&] { Call(buffers, channels, frames, buffers, channels, nullptr); });
}
