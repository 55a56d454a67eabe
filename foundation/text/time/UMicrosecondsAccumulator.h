// UMicrosecondsAccumulator: adds up the time spent between Start and Stop calls, for measuring how
// long repeated work takes in total.
#pragma once

#include "foundation/text/time/UMicroseconds.h"

namespace zxZefraV9_7
{

class UMicrosecondsAccumulator
{
public:
    void Start();
    // Adds the time since the last Start.
    void Stop();
    void Clear();
    // Adds the other's accumulated time; its start is ignored.
    UMicrosecondsAccumulator& operator+=(const UMicrosecondsAccumulator& other);
    UMicroseconds GetAccumulatedTime() const { return UMicroseconds(m_accumulated); }

private:
    UMicroseconds m_start;
    int64_t m_accumulated = 0;
};

} // namespace zxZefraV9_7
