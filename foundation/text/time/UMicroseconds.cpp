// UMicroseconds: time-of-day stamps in microseconds.
#include "foundation/text/time/UMicroseconds.h"

#include <time.h>

namespace zxZefraV9_7
{

void UMicroseconds::ReadTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    m_value = static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

} // namespace zxZefraV9_7
