// Saving, setting and restoring the SSE control register's flush-to-zero and denormals-are-zero bits.
#include "process/common/CZefraDenormalizer.h"

#include <xmmintrin.h>

CZefraDenormalizer::CZefraDenormalizer()
{
    const uint32_t csr = _mm_getcsr();
    fSavedFlushToZero = csr & kFlushToZeroMask;
    fSavedDenormalsAreZero = csr & kDenormalsAreZeroMask;
    _mm_setcsr(csr | kFlushToZeroMask | kDenormalsAreZeroMask);
}

CZefraDenormalizer::~CZefraDenormalizer()
{
    uint32_t csr = _mm_getcsr();
    csr &= ~(kFlushToZeroMask | kDenormalsAreZeroMask);
    csr |= fSavedFlushToZero | fSavedDenormalsAreZero;
    _mm_setcsr(csr);
}
