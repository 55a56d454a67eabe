// ZCNativeProcessMemoryAndFuncPtrs: one process unit as the audio path runs it: the unit's process
// memory and the holder of its process function. Both belong to the plug-in's loader.
#pragma once

namespace zxZefraV9_7
{
class ZCNativeProcessFunc;
class ZCProcessMemoryBackEnd;
} // namespace zxZefraV9_7

struct ZCNativeProcessMemoryAndFuncPtrs
{
    zxZefraV9_7::ZCProcessMemoryBackEnd* memory = nullptr;
    zxZefraV9_7::ZCNativeProcessFunc* processFunction = nullptr;
};
