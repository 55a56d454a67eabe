// Scope object that turns on flush-to-zero and denormals-are-zero for one process call, so decaying
// signals never fall into slow denormal arithmetic, and gives both bits back their earlier values.
#pragma once

#include <stdint.h>

class __attribute__((visibility("default"))) CZefraDenormalizer
{
public:
    static constexpr uint32_t kFlushToZeroMask = 0x8000;      // MXCSR bit 15
    static constexpr uint32_t kDenormalsAreZeroMask = 0x0040; // MXCSR bit 6
    // The two bits the guard sets and gives back.
    static constexpr uint32_t kGuardedMask = kFlushToZeroMask | kDenormalsAreZeroMask;

    CZefraDenormalizer();
    ~CZefraDenormalizer();

    CZefraDenormalizer(const CZefraDenormalizer&) = delete;
    CZefraDenormalizer& operator=(const CZefraDenormalizer&) = delete;

private:
    uint32_t fSavedFlushToZero;
    uint32_t fSavedDenormalsAreZero;
};
