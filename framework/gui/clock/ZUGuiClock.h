// The clock the GUI toolkit's timed states read (the hover delay, animation frames): the
// foundation's seconds count unless a test puts a clock of its own in.
#pragma once

namespace zxZefraV9_7
{
namespace Utils
{

typedef double (*ZTSecondsClock)();

// Seconds, with the fraction.
double GetGuiSecondsCount();
// Null restores the foundation's clock.
void SetGuiSecondsClock(ZTSecondsClock clock);

} // namespace Utils
} // namespace zxZefraV9_7
