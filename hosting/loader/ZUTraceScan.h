// The process-wide trace level of plug-in loading and scanning: diagnostic lines go to standard
// output, more of them at higher levels (0 prints only what is always printed).
#pragma once

namespace zxZefraV9_7
{

extern unsigned kTraceScan;

unsigned GetTraceScanLevel();
// Prints "Setting TraceScanLevel from <old> to <new>" on its own line when the level changes.
void SetTraceScanLevel(unsigned level);

} // namespace zxZefraV9_7
