// BenchAlgorithm: the benchmarks' algorithm without resources (parameter i drives coefficient word i
// with its real-world value, one coefficient buffer per change) and its connection to process memory.
#pragma once

#include "framework/model/algorithm/cALGORITHM.h"
#include "hosting/callback/ZCCallBackCommon.h"
#include "hosting/callback/ZCCallBackNativeProxy.h"
#include "hosting/memory/ZCProcessMemoryNative.h"

#include <cstring>

namespace zxZefraV9_7
{

class BenchAlgorithm : public cALGORITHM
{
public:
    using cALGORITHM::cALGORITHM;

protected:
    BUFFER_HEADER* UpdateParamSelf(unsigned long index) override
    {
        char* word = GetPointerToCoef(eActiveSetup, static_cast<int>(index));
        if (word == nullptr)
            return nullptr;
        GetConverters().fFracToDSP(GetParamRealWorld(index), word);
        return PrepareCoefBuffer(static_cast<int>(index), 1, word, true);
    }
    BUFFER_HEADER* UpdateAlgSelf() override { return nullptr; }
    BUFFER_HEADER* InitAlgSelf() override { return nullptr; }
    void UpdateDisplaySelf(unsigned long) override {}
    bool GetInitialStatesSelf(char*) override { return true; }
};

// Connects the finished algorithm to the hosting library's process memory through the native callback
// proxy: that many coefficient and state words, the memory the algorithm asks for, and the process
// made active.
inline void ConnectToProcessMemory(cALGORITHM& algorithm, ZCProcessMemoryNative& memory,
                                   ZCCallBackNativeProxy& callback, int coefs, int states)
{
    algorithm.SetExecCallBack(&CommonCallBack, reinterpret_cast<long>(&callback));
    SDSPReqRes& requirements = algorithm.GetDSPReqResRef();
    requirements.fInternalY = coefs;
    requirements.fInternalX = states;
    requirements.fMaxSampleRate = 96000;
    algorithm.InitData();
    ZSProcessMemoryRequest request;
    std::memset(&request, 0, sizeof request);
    algorithm.GetProcessMemoryRequest(&request);
    memory.SetProcessMemoryRequest(request);
    memory.AllocateProcessMemory();
    algorithm.SetProcessActive(true);
}

} // namespace zxZefraV9_7
