// Saving, setting and restoring the SSE control register's flush-to-zero and denormals-are-zero bits.
#include "process/common/CZefraDenormalizer.h"

#include <xmmintrin.h>

CZefraDenormalizer::CZefraDenormalizer()
{
    const uint32_t csr = _mm_getcsr();
    fSavedFlushToZero = csr & kFlushToZeroMask;
    fSavedDenormalsAreZero = csr & kDenormalsAreZeroMask;
    // Written only when a bit changes: a write waits for the floating-point work in flight, and a
    // host that runs its calls with both bits on already pays for none.
    const uint32_t flushed = csr | kGuardedMask;
    if (flushed != csr)
        _mm_setcsr(flushed);
}

CZefraDenormalizer::~CZefraDenormalizer()
{
    const uint32_t now = _mm_getcsr();
    const uint32_t csr = (now & ~kGuardedMask) | fSavedFlushToZero | fSavedDenormalsAreZero;
    if (csr != now)
        _mm_setcsr(csr);
}
