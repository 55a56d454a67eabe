// Meter clock.
#include "framework/model/extensions/ZUMeterTicks.h"

#include "foundation/system/ZUSystemUtils.h"

#include <atomic>

namespace zxZefraV9_7
{

namespace
{
// Supplies the meter time: each reading loads this replaceable source once and calls it, or uses
// Utils::GetTickExact while it is null.
std::atomic<ZTMeterTickSource> gSource{nullptr};
}

double ZUMeterTicksNow()
{
    ZTMeterTickSource source = gSource.load(std::memory_order_relaxed);
    return source != nullptr ? source() : Utils::GetTickExact();
}

void ZUSetMeterTickSource(ZTMeterTickSource source)
{
    gSource.store(source);
}

} // namespace zxZefraV9_7
