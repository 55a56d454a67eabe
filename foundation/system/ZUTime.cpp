// Tick and second counts from the time of day, and sleeping.
#include "foundation/system/ZUSystemUtils.h"

#include "foundation/text/time/UMicroseconds.h"

#include <time.h>

#include <cerrno>

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{
// Reads the time of day in microseconds, which the counts below scale to ticks or seconds; Sleep
// works apart from it.
int64_t NowMicroseconds()
{
    UMicroseconds now;
    now.ReadTime();
    return now.GetValue();
}
} // namespace

uint64_t GetTickCount()
{
    // Multiplying first keeps the part seconds: 1500000 microseconds give 90 ticks, while dividing
    // first would give 60.
    return static_cast<uint64_t>(NowMicroseconds() * 60 / 1000000);
}

double GetTickExact()
{
    return static_cast<double>(NowMicroseconds()) * 60.0 / 1000000.0;
}

double GetSecondsCount()
{
    return static_cast<double>(NowMicroseconds()) / 1000000.0;
}

void Sleep(unsigned long milliseconds)
{
    struct timespec wait;
    wait.tv_sec = static_cast<time_t>(milliseconds / 1000);
    wait.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // nanosleep writes the time left back into wait, so an interrupted sleep resumes with the
    // remainder; other errors end it.
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR)
    {
    }
}

} // namespace Utils
} // namespace zxZefraV9_7
