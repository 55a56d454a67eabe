// Word access to a routine's coefficient and state blocks, and to the records of its buffer array.
#pragma once

#include "process/api/ZPProcessAPI.h"
#include "process/common/ZUProcessMemory.h"

namespace RoutineWords
{

// Word k of a block, as a signed integer or a float.
inline int32_t Int(const char* block, int32_t word)
{
    return ZUProcessMemory::ReadInt(block, 4 * size_t(word));
}

inline float Float(const char* block, int32_t word)
{
    return ZUProcessMemory::ReadFloat(block, 4 * size_t(word));
}

inline void SetInt(char* block, int32_t word, int32_t v)
{
    ZUProcessMemory::WriteInt(block, 4 * size_t(word), v);
}

inline void SetFloat(char* block, int32_t word, float v)
{
    ZUProcessMemory::WriteFloat(block, 4 * size_t(word), v);
}

inline float* Data(const ZPAPI_1::ZefraSoundBuf* buffers, int32_t index)
{
    return buffers[index].fData;
}

inline int32_t Stride(const ZPAPI_1::ZefraSoundBuf* buffers, int32_t index)
{
    return buffers[index].fStride;
}

// The delay lines of the delay routines: the buffer of extern element 0.
inline float* DelayLines(const ZPAPI_1::ExternStruct* externs)
{
    return static_cast<float*>(externs[0].pData);
}

} // namespace RoutineWords
