// The live audio path for tests and benchmarks: a small mix matrix, gain process units that work
// in it, and a device with the mixer chain element and connection on it.
#pragma once

#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "audio/mixer/ZCMixerNativeAudioConnection.h"
#include "audio/mixer/ZCMixerNativeChainElement.h"
#include "audio/mixer/ZCNativeProcessMemoryAndFuncPtrs.h"
#include "audio/mixer/ZSMixerConnectionParams.h"
#include "engineshared/mixmatrix/MemoryManager.h"
#include "hosting/memory/ZCProcessMemoryBackEnd.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/audio/TQProcessUnit.h"

#include <string.h>

#include <memory>
#include <vector>

namespace tq_test
{

// A mix matrix of 16 internal channels and 8 device inputs and outputs.
struct TQMatrix
{
    MixMatrix::MemoryManager memory;
    unsigned firstInput = 0;
    unsigned firstInternal = 0;
    unsigned firstOutput = 0;

    bool Init(unsigned internal = 16, unsigned channels = 8)
    {
        if (!memory.init())
            return false;
        MixMatrix::SystemRequirement system(MixMatrix::AppRequirement(internal, channels, channels, 2, 2));
        if (!memory.set(system))
            return false;
        firstInput = unsigned(memory.get_offset(MixMatrix::Location(MixMatrix::eDeviceInput, 0, 0)));
        firstInternal = unsigned(memory.get_offset(MixMatrix::Location(MixMatrix::eInternal, 0, 0)));
        firstOutput = unsigned(memory.get_offset(MixMatrix::Location(MixMatrix::eDeviceOutput, 0, 0)));
        return true;
    }
};

// A process unit of the matrix gain library: channels from matrix channel `from` on, gained, into
// the channels from `to` on.
struct TQGainUnit
{
    zxZefraV9_7::ZCProcessMemoryBackEnd memory;
    zxZefraV9_7::ZCNativeProcessFunc function;
    ZCNativeProcessMemoryAndFuncPtrs pair;

    bool Load(unsigned from, unsigned to, int channels, float gain)
    {
        if (TQAllocateProcessUnit(memory, 16, 4) != 0 ||
            function.LoadProcessFunc(TQ_AUDIO_MATRIX_GAIN_PROCESS, "MatrixGainProcess") !=
                zxZefraV9_7::eNoErr)
            return false;
        pair.memory = &memory;
        pair.processFunction = &function;
        std::vector<float> gains(size_t(channels), gain);
        for (char* bank : memory.GetProcessMemoryAllocationResult().fCoefficientBanks)
            Write(bank, from, to, gains);
        return true;
    }

    static void Write(char* bank, unsigned from, unsigned to, const std::vector<float>& gains)
    {
        const int32_t words[3] = {int32_t(from), int32_t(to), int32_t(gains.size())};
        memcpy(bank, words, sizeof words);
        memcpy(bank + 12, gains.data(), gains.size() * sizeof(float));
    }

    // As the control side changes a parameter: the gains of the first `count` channels into the
    // passive bank, then the banks switched.
    void SwitchGain(float gain, int count = 2)
    {
        char* passive = memory.GetPassiveCoefsPtr();
        for (int c = 0; c < count; ++c)
            memcpy(passive + 12 + 4 * c, &gain, sizeof gain);
        ZPAPI_1::BUFFER_HEADER header;
        memset(&header, 0, sizeof header);
        header.memorySpace = 1; // coefficients
        header.accessMode = 0;  // written
        header.switchFlag = 1;
        header.allocationID = 1;
        header.offset = 3;
        header.count = count;
        memory.ExecuteAndSwitchCoefs(&header);
    }
};

// A device's mixer path: the chain element (2 groups) and the mixer connection over a matrix.
struct TQMixerPath
{
    std::unique_ptr<ZCMixerNativeChainElement> element;
    ZCMixerNativeAudioConnection* connection = nullptr; // the device's

    bool Make(ZCTQNativeAudioDevice* device, TQMatrix& matrix, unsigned channels = 2)
    {
        element.reset(new ZCMixerNativeChainElement(unsigned(device->CurrentBufferSize()), 2,
                                                    unsigned(device->CurrentSamplingRate())));
        ZSMixerConnectionParams params;
        params.chainElement = element.get();
        params.firstInput = matrix.firstInput;
        params.inputCount = channels;
        params.firstOutput = matrix.firstOutput;
        params.outputCount = channels;
        params.matrix = &matrix.memory;
        connection = static_cast<ZCMixerNativeAudioConnection*>(device->CreateMixerConnection(&params));
        return connection != nullptr;
    }

    // The device drops the connection (between blocks); the element goes after it.
    void Destroy(ZCTQNativeAudioDevice* device)
    {
        if (connection != nullptr)
        {
            connection->Disable();
            device->DestroyConnection(connection);
            connection = nullptr;
        }
        element.reset();
    }
};

// The loopback device listed afresh, active at `frames` (stepped by the test when asked), over a
// fresh matrix, with the mixer path on it.
struct TQLoopbackRig
{
    AudioDeviceID loop = 0;
    TQMatrix matrix;
    ZCTQCoreAudioDevice* device = nullptr;
    TQMixerPath path;

    // custom: a device the caller made on `loop` after Reset(), else null (one is made).
    bool Open(int frames, bool stepped, ZCTQCoreAudioDevice* custom = nullptr)
    {
        if (custom == nullptr)
            Reset();
        if (stepped && !tq_coreaudio::SetStepped(loop, true))
            return false;
        if (!matrix.Init())
            return false;
        device = custom != nullptr ? custom : new ZCTQCoreAudioDevice(nullptr, loop, false, true);
        return device->SetCurrentBufferSize(frames) == 0 && device->SetActive(true) == 0 &&
               path.Make(device, matrix);
    }

    // Lists a fresh loopback device (before Open, for a device the caller makes).
    AudioDeviceID Reset()
    {
        tq_coreaudio::ResetVirtualDevices();
        loop = tq_coreaudio::LoopbackDeviceID();
        return loop;
    }

    // input -> internal (gain a, group 0) -> output (gain b, group 1), every device channel used.
    bool AddGains(TQGainUnit& first, float a, TQGainUnit& second, float b)
    {
        if (!first.Load(matrix.firstInput, matrix.firstInternal, 2, a) ||
            !second.Load(matrix.firstInternal, matrix.firstOutput, 2, b) ||
            path.connection->AddProcessUnit(&first.pair, 0) != 0 ||
            path.connection->AddProcessUnit(&second.pair, 1) != 0)
            return false;
        path.connection->AddInputChannel(-1);
        path.connection->AddOutputChannel(-1);
        return true;
    }

    void Close()
    {
        if (device != nullptr)
        {
            device->SetStreaming(false);
            path.Destroy(device);
            device->Release();
            device = nullptr;
        }
        tq_coreaudio::ResetVirtualDevices();
    }
};

} // namespace tq_test
