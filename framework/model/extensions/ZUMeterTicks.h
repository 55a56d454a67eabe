// The clock that meter smoothing reads, in ticks of 1/60 s: the foundation's exact tick count, or a
// source a test puts in its place.
#pragma once

namespace zxZefraV9_7
{

typedef double (*ZTMeterTickSource)();

double ZUMeterTicksNow();
// Null puts the foundation's clock back.
void ZUSetMeterTickSource(ZTMeterTickSource source);

} // namespace zxZefraV9_7
