// ZCZefraProcessChainElement: a process chain element that calls a native process function with
// its unit's process memory.
#pragma once

#include "audio/chain/ZCZefraProcChainElemBase.h"

namespace zxZefraV9_7
{
class ZCProcessMemoryBackEnd;
}

class ZCZefraProcessChainElement : public ZCZefraProcChainElemBase
{
public:
    // The function may be null (the element then passes nothing on); the process memory belongs
    // to the unit and may be null (the function then gets no coefficients, states or externals).
    // Throws as the base does.
    ZCZefraProcessChainElement(unsigned int blockSize, ZPAPI_1::ZTProcessFunc function,
                               zxZefraV9_7::ZCProcessMemoryBackEnd* memory, int sideChainChannels,
                               ZefraInternalStemsType inputStem, ZefraInternalStemsType outputStem,
                               ZCInputSampleSource* sideChainSource, int unitWord,
                               zxZefraV9_7::zxMIDI::ZefraMidiEvent* midiRing, unsigned int* readIndex,
                               unsigned int* writeIndex);

    void PreProcess() override;
    void PostProcess() override;
    void CallProcessFunc(ZPAPI_1::ZefraSoundBuf* inputs, ZPAPI_1::ZefraSoundBuf* outputs,
                         int outputCount) override;
    void CallProcessFunc(ZPAPI_1::ZefraSoundBuf* buffers, int count) override;
    // Runs the function in place over someone else's buffers, without shell information.
    void ProcessExternalSource(ZPAPI_1::ZefraSoundBuf* buffers, int channels, int frames);

private:
    void Call(ZPAPI_1::ZefraSoundBuf* inputs, int inputCount, int frames, ZPAPI_1::ZefraSoundBuf* outputs,
              int outputCount, ZPAPI_1::sNativeShellInfo* shellInfo);

    ZPAPI_1::ZTProcessFunc m_Function;
    zxZefraV9_7::ZCProcessMemoryBackEnd* m_Memory; // not owned
};
