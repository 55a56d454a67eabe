// UMicrosecondsAccumulator: total time spent between Start and Stop calls.
#include "foundation/text/time/UMicrosecondsAccumulator.h"

namespace zxZefraV9_7
{

// Start stores a clock reading, and Stop adds the difference between a fresh reading and that one
// to a running total. Stop leaves the stored reading in place, so each interval needs its own
// Start.
void UMicrosecondsAccumulator::Start()
{
    m_start.ReadTime();
}

void UMicrosecondsAccumulator::Stop()
{
    UMicroseconds now;
    now.ReadTime();
    m_accumulated += now.GetValue() - m_start.GetValue();
}

void UMicrosecondsAccumulator::Clear()
{
    m_start = UMicroseconds(0);
    m_accumulated = 0;
}

UMicrosecondsAccumulator& UMicrosecondsAccumulator::operator+=(const UMicrosecondsAccumulator& other)
{
    m_accumulated += other.m_accumulated;
    return *this;
}

} // namespace zxZefraV9_7
