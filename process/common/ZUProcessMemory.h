// Reading and writing the fields of process memory formats: little-endian 32-bit words at any
// byte offset, and pointer fields that are 8 bytes wide in every build (low half used on i386).
#pragma once

#include <stdint.h>
#include <string.h>

namespace ZUProcessMemory
{

inline int32_t ReadInt(const void* base, size_t byteOffset)
{
    int32_t v;
    memcpy(&v, static_cast<const char*>(base) + byteOffset, sizeof v);
    return v;
}

inline float ReadFloat(const void* base, size_t byteOffset)
{
    float v;
    memcpy(&v, static_cast<const char*>(base) + byteOffset, sizeof v);
    return v;
}

inline void WriteInt(void* base, size_t byteOffset, int32_t v)
{
    memcpy(static_cast<char*>(base) + byteOffset, &v, sizeof v);
}

inline void WriteFloat(void* base, size_t byteOffset, float v)
{
    memcpy(static_cast<char*>(base) + byteOffset, &v, sizeof v);
}

// An 8-byte pointer field; entries of 68 bytes leave every other one unaligned, hence memcpy.
// Asks for the cache line at p without waiting for it (null is allowed). An asm statement, which
// the optimizer keeps: it takes a function that does nothing but __builtin_prefetch for one without
// effect and drops its calls.
inline void Prefetch(const void* p)
{
#if defined(__x86_64__) || defined(__i386__)
    __asm__ volatile("prefetcht0 (%0)" : : "r"(p));
#else
    __builtin_prefetch(p, 0, 3);
#endif
}

inline void* ReadPointer(const void* base, size_t byteOffset)
{
    uint64_t v;
    memcpy(&v, static_cast<const char*>(base) + byteOffset, sizeof v);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(v));
}

// Writes the address into the low bytes and keeps the high half zero in a 32-bit build.
inline void WritePointer(void* base, size_t byteOffset, const void* p)
{
    const uint64_t v = reinterpret_cast<uintptr_t>(p);
    memcpy(static_cast<char*>(base) + byteOffset, &v, sizeof v);
}

} // namespace ZUProcessMemory
