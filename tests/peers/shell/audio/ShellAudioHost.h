// The host of one chainer of the shell's bundle in the audio tests: memory messages answered from
// its process memory, slot-edit queries answered "allowed" outside Show mode, the slots of code 18
// with sub-code 5 (a latency changed) kept, every other message taken.
#pragma once

#include "hosting/callback/ZCCallBackCommon.h"
#include "hosting/callback/ZCCallBackNative.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "pluginapi/ZSChainerInfo.h"

#include <cstdint>
#include <vector>

struct ShellAudioHost
{
    zxZefraV9_7::ZCProcessMemoryNative memory;
    zxZefraV9_7::ZCCallBackNative native{memory};
    std::vector<int> latencyChanged;

    static int Callback(int message, long reference, void* a, void* b, void* c)
    {
        ShellAudioHost& host = *reinterpret_cast<ShellAudioHost*>(reference);
        const intptr_t code = reinterpret_cast<intptr_t>(a);
        switch (message)
        {
        case 56:
            if (b != nullptr && code == 3)
                static_cast<ZSChainerInfo*>(b)->fSecondValue = 1; // the edit may go ahead
            if (b != nullptr && code == 5)
                static_cast<ZSChainerInfo*>(b)->fKind = 0; // not in Show mode
            return 0;
        case 51:
            if (b != nullptr && code == 18 && static_cast<ZSChainerInfo*>(b)->fSubCode == 5)
                host.latencyChanged.push_back(static_cast<ZSChainerInfo*>(b)->fSlot);
            return 0;
        case 16:
        case 17:
        case 18:
        case 19:
        case 28:
        case 36:
        case 53:
            return 0;
        default:
            return zxZefraV9_7::CommonCallBack(message, reinterpret_cast<long>(&host.native), a, b, c);
        }
    }
};
