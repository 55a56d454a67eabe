// The GUI toolkit's clock.
#include "framework/gui/clock/ZUGuiClock.h"

#include "foundation/system/ZUSystemUtils.h"

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{

ZTSecondsClock g_Clock = nullptr;

} // namespace

double GetGuiSecondsCount()
{
    return g_Clock ? g_Clock() : GetSecondsCount();
}

void SetGuiSecondsClock(ZTSecondsClock clock)
{
    g_Clock = clock;
}

} // namespace Utils
} // namespace zxZefraV9_7
